#pragma once
// Starts the primary ad network when the scene starts. Its status is not needed: the
// network itself decides what a load asked for before it is ready does.
#include "platform/components.hpp"

namespace vzlom {

class AdInitialize : public Component {
public:
    void on_start() override;
};

}  // namespace vzlom
