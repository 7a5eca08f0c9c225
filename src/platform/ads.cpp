/*
 * Turns the second network's enum values into fixed upper-case names. The views point at string
 * literals, so they stay valid for the whole run and callers may keep them. No switch has a
 * default, which lets compiler warnings point at an enumerator added without a name.
 */
#include "platform/ads.hpp"

namespace vzlom {

std::string_view error_name(SecondInitError e) {
    switch (e) {
        case SecondInitError::unknown: return "UNKNOWN";
        case SecondInitError::internal_error: return "INTERNAL_ERROR";
        case SecondInitError::invalid_argument: return "INVALID_ARGUMENT";
        case SecondInitError::ad_blocker_detected: return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it reads
    // the same as unknown.
    return "UNKNOWN";
}

std::string_view error_name(SecondLoadError e) {
    switch (e) {
        case SecondLoadError::unknown: return "UNKNOWN";
        case SecondLoadError::initialize_failed: return "INITIALIZE_FAILED";
        case SecondLoadError::internal_error: return "INTERNAL_ERROR";
        case SecondLoadError::invalid_argument: return "INVALID_ARGUMENT";
        case SecondLoadError::no_fill: return "NO_FILL";
        case SecondLoadError::timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

// Load and show errors share names: timeout gives "TIMEOUT" from both overloads, so the name alone
// doesn't tell which step failed.
std::string_view error_name(SecondShowError e) {
    switch (e) {
        case SecondShowError::unknown: return "UNKNOWN";
        case SecondShowError::not_initialized: return "NOT_INITIALIZED";
        case SecondShowError::not_ready: return "NOT_READY";
        case SecondShowError::video_player_error: return "VIDEO_PLAYER_ERROR";
        case SecondShowError::invalid_argument: return "INVALID_ARGUMENT";
        case SecondShowError::no_connection: return "NO_CONNECTION";
        case SecondShowError::already_showing: return "ALREADY_SHOWING";
        case SecondShowError::internal_error: return "INTERNAL_ERROR";
        case SecondShowError::timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view state_name(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::skipped: return "SKIPPED";
        case ShowCompletionState::completed: return "COMPLETED";
        case ShowCompletionState::unknown: return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace vzlom
