// The browser build's half of the float-text check: prints the fingerprint of the shared
// sample, which must be the one the desktop tests expect.
#include <cstdio>

#include "platform/number_text_sample.hpp"

int main() {
    const auto got = vzlom::number_text_sample::fingerprint();
    const auto want = vzlom::number_text_sample::expected;
    std::printf("number text fingerprint %llu (desktop %llu)\n", static_cast<unsigned long long>(got),
                static_cast<unsigned long long>(want));
    return got == want ? 0 : 1;
}
