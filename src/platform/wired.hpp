#pragma once
// References the scene always sets (a component's label, its controller, the player record).
// A null one is a wiring mistake in the scene's construction, never a state of play, so it
// stops the program with the field's name instead of being skipped in silence. References the
// game may leave unset (a stage a test rig leaves out, a loaded ad) keep their own checks.
#include <cstdio>
#include <cstdlib>

namespace vzlom {

[[noreturn]] inline void wiring_missing(const char* field) {
    std::fprintf(stderr, "vzlom: %s is not wired: the scene that builds it must set it\n", field);
    std::abort();
}

// `field` names the component and the member, e.g. "VzlomOn::ee".
template <class T>
T& wired(T* p, const char* field) {
    if (!p) wiring_missing(field);
    return *p;
}

}  // namespace vzlom
