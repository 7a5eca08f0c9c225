#pragma once
// `vzlom --export FILE` and `vzlom --import FILE [--yes]`: moving progress without a window.
// The data folder is locked by the caller; the records are read by the loading rules (an
// interrupted joint save completed, a damaged copy kept aside) before anything is written.
#include <cstdio>

#include "app/command_line.hpp"

namespace vzlom {

// Exit codes: 0 done, 1 refused or not confirmed (a message on standard error says why;
// nothing changed), 2 the progress could not be read or written.
int run_export(const CommandLine& cl);
// `answer` is where a "y" comes from when --yes is not given; `terminal` says whether to ask.
int run_import(const CommandLine& cl, std::FILE* answer, bool terminal);

}  // namespace vzlom
