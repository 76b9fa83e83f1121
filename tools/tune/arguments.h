// pinarki-tune's command line: a table of its options, each read by the console's checked
// readers, so that a bad value ("--ridge abc", "--games 0") is refused rather than read as 0.
#pragma once

#include <string>
#include <vector>

#include "tune.h"

namespace pinarki::tune {

struct TTuneRequest {
    TTuneSettings Settings;
    std::string Out;      // --out FILE: where the weights header goes; empty: nowhere
    std::string Command;  // the command as the header records it (without --out)
};

// Reads `args` (without the program's name). On failure returns false with `error` set.
bool ParseTuneArguments(const std::vector<std::string>& args, TTuneRequest& request,
                        std::string& error);

// The usage lines.
const char* TuneUsage();

}  // namespace pinarki::tune
