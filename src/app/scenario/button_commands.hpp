#pragma once

#include <vector>

#include "app/scenario/commands.hpp"

namespace wy::app {

// The commands that press buttons. Finding none or several is a failure that lists the
// candidates.

// click TARGET: presses the one live button whose object name or action is TARGET.
ParsedCommand parse_click(const std::vector<Word>& args, ParseState& state);
// call ACTION: runs the action of the one button that has it, active or not.
ParsedCommand parse_call(const std::vector<Word>& args, ParseState& state);
// back: the player presses the back key (Escape, a phone's back button, a controller's B), as
// the windowed run passes it on (press_back); with nothing to answer it, nothing happens.
ParsedCommand parse_back(const std::vector<Word>& args, ParseState& state);

}  // namespace wy::app
