#pragma once
// The hidden-target grid of the Game5 mission: 6 rows by 9 columns hide five targets. A hit
// scores 50; a miss may write the distance to a target in its row (up to 3) or column (up
// to 2) on the tapped cell. Every tap locks the grid for 2 seconds; five hits deal anew.
#include <cstdint>
#include <vector>

#include "platform/components.hpp"
#include "platform/routine.hpp"

namespace vzlom {

class Game5;

class G5Logic : public Component {
public:
    // One row of the grid.
    struct Matrix {
        std::vector<std::int32_t> index;      // per column: 1 for a target
        std::vector<SceneObject*> Texts;      // per column: the cell's hint label
        std::vector<SceneObject*> Buttons;    // per column: the cell (button and image)
    };

    Text* pointCounter = nullptr;   // the running score label
    Game5* gg = nullptr;            // the controller: PointCounter
    Sprite Cell;                    // a found target
    Sprite StartCell;               // a covered cell
    std::int32_t random = 0;        // the column drawn last while placing targets
    std::int32_t k = 0, k1 = 0;     // declared for the scene; nothing reads them
    std::int32_t random1 = 0;       // the row drawn last while placing targets
    std::int32_t counter = 0;       // targets found on this grid
    std::vector<Matrix> matrix;     // the six rows

    static constexpr std::int32_t rows = 6;
    static constexpr std::int32_t columns = 9;
    static constexpr std::int32_t targets = 5;
    static constexpr std::int32_t row_hint_limit = 3;     // along a row
    static constexpr std::int32_t column_hint_limit = 2;  // along a column

    // A new grid: all covered, hints emptied, five targets placed (never in the last row
    // or the last column: the draws leave them out).
    void Generation();
    // A cell's button: the row is the cell's name, the column its first child's name.
    void Click(SceneObject& gj);
    // The 2-second lock of the whole grid.
    Routine Wait();
    // A new grid 2 seconds after the fifth hit.
    Routine generation();

private:
    void set_all_interactable(bool on);
    bool valid_grid() const;
    bool has_target(std::int32_t r, std::int32_t c) const;
    void show_hint(std::int32_t r, std::int32_t c, std::int32_t d);
};

}  // namespace vzlom
