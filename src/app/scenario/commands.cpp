/*
 * Turns the lines of a scenario script into steps and provides the context those steps act on.
 * parse_command finds the table entry whose name covers the most leading words of a line and hands
 * the remaining words to its parse function, which returns an error text or a Step. ParseState
 * carries facts from line to line: whether a scene load has been parsed, and which log and event
 * lines the script expects. The context takes such expectations over and feeds them from the
 * engine's listeners while steps run. A step holds copies of its arguments, since the words it was
 * parsed from are gone by then.
 */
#include "app/scenario/commands.hpp"

#include <charconv>

#include "app/game_session.hpp"
#include "app/options.hpp"
#include "app/scenario/button_commands.hpp"
#include "app/scenario/dump.hpp"
#include "app/scenario/joystick_commands.hpp"
#include "app/scenario/service_commands.hpp"
#include "app/scenario/store_commands.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"

namespace wy::app {

// Members are initialised in the order of their declaration, so session, log and events must stay
// declared before the two listener ids: registering needs the engine, and the callbacks write into
// the records. The callbacks hold this, so the context must stay at one address while they are
// registered.
ScenarioContext::ScenarioContext(GameSession& session, std::ostream& out, ScriptExpectations expected)
    : session(session),
      out(out),
      log(std::move(expected.log)),
      events(std::move(expected.events)),
      log_listener_(engine().log().add_listener([this](const std::string& line) { log.write(line); })),
      events_listener_(engine().events().add_listener([this](const std::string& line) { events.write(line); })) {}

// Without this the engine would go on calling callbacks that point to a destroyed context. It
// still needs the engine, so the session has to outlive the context.
ScenarioContext::~ScenarioContext() {
  engine().log().remove_listener(log_listener_);
  engine().events().remove_listener(events_listener_);
}

Engine& ScenarioContext::engine() { return session.engine(); }

namespace {

// Quotes make a word text even when it looks like a number, so "5" in quotes is refused here while
// a bare 5 is read. As on the command line, the whole word must be used up.
template <class T>
bool parse_number(const Word& word, T& out) {
  if (word.quoted) return false;
  const char* end = word.text.data() + word.text.size();
  auto [ptr, ec] = std::from_chars(word.text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Strings are shown quoted and ints bare, so a failure message tells the int 5 from the text "5".
std::string describe(const StoredSettings::Value* value) {
  if (value == nullptr) return "absent";
  if (const int* n = std::get_if<int>(value)) return std::to_string(*n);
  return quote(std::get<std::string>(*value));
}

// Gives an empty string when the count is right, otherwise the tail of a message that the caller
// puts the command's name in front of, as in "delete expects KEY".
std::string expect_count(const std::vector<Word>& args, std::size_t n, const char* shape) {
  return args.size() == n ? "" : std::string("expects ") + shape;
}

// Runs frames until done or until the game asked to quit; the run then stays stopped.
StepResult run_frames(ScenarioContext& context, long long frames) {
  Engine& engine = context.engine();
  // The quit request is read before each frame. If the game asks to quit during the 100th of 600
  // frames, 100 are run and the step still succeeds.
  for (long long i = 0; i < frames && !engine.quit_requested(); ++i) context.session.run_frame();
  return std::nullopt;
}

// "Truck1/Body": where an object sits in the hierarchy.
std::string path_of(const SceneObject& object) {
  std::string path = object.name();
  for (const SceneObject* p = object.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The one object named so, or a failure that lists every object of that name.
std::variant<SceneObject*, std::string> one_object(Engine& engine, const std::string& name) {
  std::vector<SceneObject*> all = engine.find_all(name);
  // Objects already marked destroyed are dropped before counting, so one on its way out neither
  // satisfies a lookup nor makes the name ambiguous.
  std::erase_if(all, [](const SceneObject* o) { return o->destroyed(); });
  if (all.size() == 1) return all.front();
  if (all.empty()) return "no object named " + quote(name);
  std::string found = std::to_string(all.size()) + " objects named " + quote(name) + ":";
  for (const SceneObject* o : all) found += " " + quote(path_of(*o));
  return found;
}

ParsedCommand parse_seed(const std::vector<Word>& args, ParseState& state) {
  std::uint64_t seed = 0;
  if (args.size() != 1 || !parse_number(args[0], seed)) return "seed expects a whole number of 0 or more";
  // Checked while parsing, through the flag that parse_load sets, so the order of the script's
  // lines decides, not what has run.
  if (state.loaded) return "seed must come before the first load";
  return Step([seed](ScenarioContext& c) -> StepResult {
    c.engine().random().set_seed(seed);
    return std::nullopt;
  });
}

ParsedCommand parse_match_seconds(const std::vector<Word>& args, ParseState&) {
  double seconds = 0;
  if (args.size() != 1 || !parse_number(args[0], seconds) || !match_seconds_in_range(seconds))
    return "match-seconds expects a number of seconds from 0 to 36000";
  // The length goes into scenes::options(), not into the context's engine, and only when the step
  // runs.
  return Step([seconds = static_cast<float>(seconds)](ScenarioContext&) -> StepResult {
    scenes::options().match_seconds = seconds;
    return std::nullopt;
  });
}

ParsedCommand parse_set(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 2) return "set expects KEY N or KEY \"text\"";
  const std::string key = args[0].text;
  // The quotes choose the stored type: set KEY 5 writes an int, set KEY "5" writes a string.
  // parse_expect_setting keeps the same distinction.
  if (args[1].quoted) {
    return Step([key, text = args[1].text](ScenarioContext& c) -> StepResult {
      c.engine().settings().set_string(key, text);
      return std::nullopt;
    });
  }
  int value = 0;
  if (!parse_number(args[1], value)) return "set expects an int value or a quoted string";
  return Step([key, value](ScenarioContext& c) -> StepResult {
    c.engine().settings().set_int(key, value);
    return std::nullopt;
  });
}

ParsedCommand parse_delete(const std::vector<Word>& args, ParseState&) {
  if (auto e = expect_count(args, 1, "KEY"); !e.empty()) return "delete " + e;
  return Step([key = args[0].text](ScenarioContext& c) -> StepResult {
    c.engine().settings().delete_key(key);
    return std::nullopt;
  });
}

ParsedCommand parse_load(const std::vector<Word>& args, ParseState& state) {
  if (args.size() != 1) return "load expects SCENE";
  const std::string name = args[0].text;
  bool known = false;
  std::string names;
  // The name is checked while parsing, so a misspelt scene is reported before this step could run.
  // The loop does not stop at a match because the error message lists the names of all scenes.
  for (const auto& entry : scenes::build_list()) {
    known = known || entry.name == name;
    names += " " + entry.name;
  }
  if (!known) return "unknown scene " + quote(name) + "; scenes:" + names;
  state.loaded = true;
  return Step([name](ScenarioContext& c) -> StepResult {
    c.engine().load_scene_now(name);
    return std::nullopt;
  });
}

ParsedCommand parse_frames(const std::vector<Word>& args, ParseState&) {
  long long frames = 0;
  if (args.size() != 1 || !parse_number(args[0], frames) || !run_frames_in_range(frames))
    return "frames expects a whole number from 0 to 60000000";
  return Step([frames](ScenarioContext& c) { return run_frames(c, frames); });
}

ParsedCommand parse_seconds(const std::vector<Word>& args, ParseState&) {
  double seconds = 0;
  if (args.size() != 1 || !parse_number(args[0], seconds) || !run_seconds_in_range(seconds))
    return "seconds expects a number from 0 to 1000000";
  // Each line is rounded on its own: two lines of 0.01 seconds run one frame each, while a single
  // line of 0.02 seconds, 1.2 frames, runs just one.
  const long long frames = frames_in(seconds);
  return Step([frames](ScenarioContext& c) { return run_frames(c, frames); });
}

ParsedCommand parse_expect_setting(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 2) return "expect setting expects KEY N, KEY \"text\" or KEY absent";
  const std::string key = args[0].text;
  // Stays empty for a bare absent, which means the key must not be stored. The quoted text
  // "absent" is an ordinary string value.
  std::optional<StoredSettings::Value> wanted;
  if (args[1].quoted) {
    wanted = args[1].text;
  } else if (args[1].text != "absent") {
    int n = 0;
    if (!parse_number(args[1], n)) return "expect setting expects an int, a quoted string or absent";
    wanted = n;
  }
  return Step([key, wanted](ScenarioContext& c) -> StepResult {
    const StoredSettings::Value* found = c.engine().settings().find(key);
    // Values of different types are unequal, so a stored string "5" does not meet an expected int
    // 5.
    const bool held = wanted ? (found != nullptr && *found == *wanted) : found == nullptr;
    if (held) return std::nullopt;
    const std::string want = wanted ? describe(&*wanted) : "absent";
    return "expected setting " + key + " " + want + ", found " + describe(found);
  });
}

// Serves both expect active and expect inactive. A missing or ambiguous name fails either way, so
// expect inactive cannot be met by an object that does not exist.
ParsedCommand parse_expect_state(const std::vector<Word>& args, bool active) {
  if (args.size() != 1) return std::string(active ? "expect active" : "expect inactive") + " expects NAME";
  return Step([name = args[0].text, active](ScenarioContext& c) -> StepResult {
    const std::string want = std::string(active ? "active" : "inactive") + " " + quote(name);
    auto object = one_object(c.engine(), name);
    if (auto* error = std::get_if<std::string>(&object)) return "expected " + want + ", found " + *error;
    const bool is_active = std::get<SceneObject*>(object)->active_in_hierarchy();
    if (is_active == active) return std::nullopt;
    return "expected " + want + ", found it " + (is_active ? "active" : "inactive");
  });
}

ParsedCommand parse_expect_text(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 2 || !args[1].quoted) return "expect text expects NAME \"text\"";
  return Step([name = args[0].text, wanted = args[1].text](ScenarioContext& c) -> StepResult {
    const std::string want = "expected text " + quote(wanted) + " on " + quote(name);
    auto object = one_object(c.engine(), name);
    if (auto* error = std::get_if<std::string>(&object)) return want + ", found " + *error;
    const SceneObject& found = *std::get<SceneObject*>(object);
    const Text* label = found.get<Text>();
    const InputField* field = found.get<InputField>();
    if (label == nullptr && field == nullptr) return want + ", found an object without text";
    // An object with both a Text and an InputField is judged by its Text.
    const std::string& shown = label != nullptr ? label->text : field->text();
    if (shown == wanted) return std::nullopt;
    return want + ", found " + quote(shown);
  });
}

// type NAME "text": the player types the text into the field, replacing what it held, and
// finishes the edit.
ParsedCommand parse_type(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 2 || args[0].quoted || !args[1].quoted) return "type expects NAME \"text\"";
  return Step([name = args[0].text, typed = args[1].text](ScenarioContext& c) -> StepResult {
    const std::string want = "expected an active input field named " + quote(name);
    auto object = one_object(c.engine(), name);
    if (auto* error = std::get_if<std::string>(&object)) return want + ", found " + *error;
    InputField* field = std::get<SceneObject*>(object)->get<InputField>();
    if (field == nullptr) return want + ", found an object without one";
    // Typing is refused on a field that is not live, because the step stands for what a player can
    // do.
    if (!field->live()) return want + ", found it inactive";
    field->type(typed);
    field->end_edit();
    return std::nullopt;
  });
}

ParsedCommand parse_expect_scene(const std::vector<Word>& args, ParseState&) {
  if (args.size() != 1) return "expect scene expects NAME";
  return Step([name = args[0].text](ScenarioContext& c) -> StepResult {
    const std::string& active = c.engine().active_scene_name();
    if (active == name) return std::nullopt;
    // An empty name would leave the message without an ending, so it is written as "no scene".
    return "expected scene " + name + ", found " + (active.empty() ? "no scene" : active);
  });
}

// expect log / no-log / event / no-event
ParsedCommand parse_expect_line(const std::vector<Word>& args, ParseState& state, bool events, bool present) {
  const std::string kind = events ? "event" : "log";
  if (args.size() != 1 || !args[0].quoted)
    return "expect " + std::string(present ? "" : "no-") + kind + " expects a quoted text";
  // No context exists for the step to refer to yet, so it keeps a pointer to the member and
  // applies it to the context it is given. This choice and planned must name the same kind,
  // because the id handed out by one is looked up in the other.
  ExpectedLines ScenarioContext::*record = events ? &ScenarioContext::events : &ScenarioContext::log;
  ExpectedLines& planned = events ? state.expected.events : state.expected.log;
  const std::string want = kind + " " + quote(args[0].text);
  if (present) {
    // The text is registered now, in script order, and the step keeps only the returned id. The
    // context must therefore be built from the expectations gathered by this parse, or the id
    // would refer to nothing it knows.
    return Step([record, want, line = planned.expect_line(args[0].text)](ScenarioContext& c) -> StepResult {
      const ExpectedLines& lines = c.*record;
      if (lines.met(line)) return std::nullopt;
      return "expected " + want + ", found " + lines.since_previous_match();
    });
  }
  return Step([record, want, no_line = planned.expect_no_line(args[0].text)](ScenarioContext& c) -> StepResult {
    if (!(c.*record).seen(no_line)) return std::nullopt;
    return "expected no " + want + ", found it since the previous match";
  });
}

ParsedCommand parse_dump(const std::vector<Word>& args, ParseState&) {
  if (!args.empty()) return "dump takes no arguments";
  return Step([](ScenarioContext& c) -> StepResult {
    // endl flushes the stream, so the dump is passed on before the next step runs.
    c.out << dump_state(c.engine()).dump() << std::endl;
    return std::nullopt;
  });
}

}  // namespace

// The table is built on the first call and then kept for the life of the program, so references
// and pointers into it, like the one parse_command holds, stay valid.
const std::vector<ScenarioCommand>& scenario_commands() {
  static const std::vector<ScenarioCommand> commands = [] {
    std::vector<ScenarioCommand> all = {
        {"seed", parse_seed},
        {"match-seconds", parse_match_seconds},
        {"set", parse_set},
        {"delete", parse_delete},
        {"load", parse_load},
        {"frames", parse_frames},
        {"seconds", parse_seconds},
        {"expect setting", parse_expect_setting},
        {"expect active", [](const auto& a, ParseState&) { return parse_expect_state(a, true); }},
        {"expect inactive", [](const auto& a, ParseState&) { return parse_expect_state(a, false); }},
        {"expect text", parse_expect_text},
        {"expect scene", parse_expect_scene},
        {"expect log", [](const auto& a, ParseState& s) { return parse_expect_line(a, s, false, true); }},
        {"expect no-log", [](const auto& a, ParseState& s) { return parse_expect_line(a, s, false, false); }},
        {"expect event", [](const auto& a, ParseState& s) { return parse_expect_line(a, s, true, true); }},
        {"expect no-event", [](const auto& a, ParseState& s) { return parse_expect_line(a, s, true, false); }},
        {"dump", parse_dump},
        {"click", parse_click},
        {"call", parse_call},
        {"back", parse_back},
        {"type", parse_type},
    };
    // The other groups are appended after the built-in commands. If two entries had the same name,
    // parse_command would choose the earlier one.
    for (const ScenarioCommand& command : joystick_commands()) all.push_back(command);
    for (const ScenarioCommand& command : service_commands()) all.push_back(command);
    for (const ScenarioCommand& command : store_commands()) all.push_back(command);
    return all;
  }();
  return commands;
}

// The line must hold at least one word, as the unknown-command message reads the first. The
// returned error text does not say which line it came from.
ParsedCommand parse_command(const ScriptLine& line, ParseState& state) {
  const ScenarioCommand* best = nullptr;
  std::size_t best_words = 0;
  for (const ScenarioCommand& command : scenario_commands()) {
    std::size_t words = 0;
    bool matches = true;
    std::size_t start = 0;
    // Compares the command's name with the line one word at a time. For "expect setting" the first
    // space is at 6, giving "expect" and start 7; then no space is found, min cuts the end to the
    // length 14, giving "setting", and start 15 ends the loop with words at 2.
    while (matches && start <= command.name.size()) {
      const std::size_t end = std::min(command.name.find(' ', start), command.name.size());
      const std::string_view part = command.name.substr(start, end - start);
      // The size test comes first so that a line shorter than the name is not read past its end. A
      // quoted word never counts as part of a command's name.
      matches = words < line.words.size() && !line.words[words].quoted && line.words[words].text == part;
      ++words;
      start = end + 1;
    }
    // The longest name wins whatever the order of the table, so a one-word command could share its
    // first word with a two-word one.
    if (matches && words > best_words) {
      best = &command;
      best_words = words;
    }
  }
  if (best == nullptr) {
    // For expect the second word is added, since that is the part most likely to be wrong: "expect
    // colour" is reported whole.
    std::string name = line.words.front().text;
    if (name == "expect" && line.words.size() > 1) name += " " + line.words[1].text;
    return "unknown command " + quote(name);
  }
  // For a line of expect setting KEY 5, best_words is 2 and args holds KEY and 5. args ends with
  // this call, which is why the parse functions copy what their steps need.
  const std::vector<Word> args(line.words.begin() + static_cast<std::ptrdiff_t>(best_words), line.words.end());
  return best->parse(args, state);
}

}  // namespace wy::app
