// Call-order probes of the engine's frame: each records every callback it sees as
// "<frame> <who> <what>" and compares the whole record in one assertion.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace wy {
namespace {

std::vector<std::string> g_trace;

void note(const std::string& what) { g_trace.push_back(std::to_string(Engine::current().time().frame) + " " + what); }

enum Record : unsigned { kStart = 1, kFixed = 2, kUpdate = 4, kLate = 8, kDestroy = 16, kAll = 31 };

// Records the steps it is asked to; a hook may act during its own step.
class Probe : public Component {
 public:
  explicit Probe(std::string label, unsigned record = kAll) : label_(std::move(label)), record_(record) {}

  std::function<void()> on_start;
  std::function<void()> on_update;

  void start() override {
    if (record_ & kStart) note(label_ + " start");
    if (on_start) on_start();
  }
  void fixed_update() override {
    if (record_ & kFixed) note(label_ + " fixed");
  }
  void update() override {
    if (record_ & kUpdate) note(label_ + " update");
    if (on_update) on_update();
  }
  void late_update() override {
    if (record_ & kLate) note(label_ + " late");
  }
  void on_destroy() override {
    if (record_ & kDestroy) note(label_ + " destroyed");
  }

 private:
  std::string label_;
  unsigned record_;
};

// Stands for the physics world and the animation players.
class StepProbe : public SceneSystem {
 public:
  explicit StepProbe(Engine& /*engine*/) {}
  void physics_tick() override { note("tick"); }
  void animate(float /*delta_time*/) override { note("animate"); }
};

// A registered shared instance, filled on a first frame when empty or dead.
class Registrar : public Component {
 public:
  static Ref<Registrar> instance;

  void start() override {
    if (instance) {
      note("controller keeps #" + std::to_string(instance->object().creation_index()));
      return;
    }
    instance = Ref<Registrar>(*this);
    note("controller registers #" + std::to_string(object().creation_index()));
  }
  void on_destroy() override { note("controller destroyed"); }
};
Ref<Registrar> Registrar::instance;

class EngineOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace.clear();
    Registrar::instance.reset();
  }
  void TearDown() override { Registrar::instance.reset(); }

  void run_frames(int count) {
    for (int i = 0; i < count; ++i) engine.run_frame();
  }
  std::int64_t frame() const { return engine.time().frame; }

  Engine engine{SceneList{}};
};

using Lines = std::vector<std::string>;

TEST_F(EngineOrder, FirstFrameStepsThenPhysicsThenEveryFrameThenAfterMove) {
  engine.set_target_frame_rate(30);  // two physics ticks a frame, after the first
  engine.system<StepProbe>();
  // "Z" is made before "A": creation order, not the name, decides.
  SceneObject& z = engine.create("Z");
  SceneObject& a = engine.create("A");
  SceneObject& c = engine.create("C");
  SceneObject& d = engine.create("D");
  SceneObject& w = engine.create("W");
  Probe& zp = z.add<Probe>("Z");
  Probe& ap = a.add<Probe>("A");
  c.add<Probe>("C");
  c.set_active(false);
  Probe& dp = d.add<Probe>("D");
  dp.set_enabled(false);
  w.add<Probe>("W");

  zp.on_start = [&] {
    w.set_active(false);  // an earlier first-frame step hides a later object
    z.add<Probe>("Z3");   // added during the first-frame steps, to an object they have reached
    a.add<Probe>("A3");   // and to one they have not: both start on the next frame
  };
  zp.on_update = [&] {
    if (frame() == 0) {
      c.set_active(true);  // made live during the frame
      a.add<Probe>("A2");  // added during the frame
    } else if (frame() == 1) {
      dp.set_enabled(true);
      ap.set_enabled(false);
    } else if (frame() == 2) {
      ap.set_enabled(true);  // its first-frame step is not repeated
    }
  };
  run_frames(3);

  const Lines expected = {
      "0 Z start",  "0 A start",                                                                             //
      "0 Z fixed",  "0 A fixed",   "0 tick",                                                                 //
      "0 Z update", "0 A update",                                                                            //
      "0 animate",                                                                                           //
      "0 Z late",   "0 A late",                                                                              //
      "1 Z3 start", "1 A3 start",  "1 A2 start",  "1 C start",                                               //
      "1 Z fixed",  "1 Z3 fixed",  "1 A fixed",   "1 A3 fixed",  "1 A2 fixed",  "1 C fixed",  "1 tick",      //
      "1 Z fixed",  "1 Z3 fixed",  "1 A fixed",   "1 A3 fixed",  "1 A2 fixed",  "1 C fixed",  "1 tick",      //
      "1 Z update", "1 Z3 update", "1 A3 update", "1 A2 update", "1 C update",                               //
      "1 animate",                                                                                           //
      "1 Z late",   "1 Z3 late",   "1 A3 late",   "1 A2 late",   "1 C late",                                 //
      "2 D start",                                                                                           //
      "2 Z fixed",  "2 Z3 fixed",  "2 A3 fixed",  "2 A2 fixed",  "2 C fixed",   "2 D fixed",  "2 tick",      //
      "2 Z fixed",  "2 Z3 fixed",  "2 A3 fixed",  "2 A2 fixed",  "2 C fixed",   "2 D fixed",  "2 tick",      //
      "2 Z update", "2 Z3 update", "2 A update",  "2 A3 update", "2 A2 update", "2 C update", "2 D update",  //
      "2 animate",                                                                                           //
      "2 Z late",   "2 Z3 late",   "2 A late",    "2 A3 late",   "2 A2 late",   "2 C late",   "2 D late",    //
  };
  EXPECT_EQ(g_trace, expected);
}

// A waiting component becomes live through its parent, never itself: by the parent's
// activation, or by a move to an active parent, each in a frame that adds nothing else.
TEST_F(EngineOrder, AComponentWaitingBelowAnInactiveParentStartsTheFrameAfterItBecomesLive) {
  SceneObject& driver = engine.create("Driver");
  SceneObject& hidden = engine.create("Hidden");
  SceneObject& elsewhere = engine.create("Elsewhere");
  SceneObject& shown_later = engine.create("Shown later", &hidden);
  SceneObject& moved_later = engine.create("Moved later", &elsewhere);
  hidden.set_active(false);
  elsewhere.set_active(false);
  shown_later.add<Probe>("S", kStart);
  moved_later.add<Probe>("M", kStart);
  driver.add<Probe>("P", kStart).on_update = [&] {
    if (frame() == 1) hidden.set_active(true);
    if (frame() == 3) moved_later.set_parent(&driver);
  };
  run_frames(5);
  EXPECT_EQ(g_trace, (Lines{"0 P start", "2 S start", "4 M start"}));
}

// Enabling a started component wakes none of those waiting; enabling a waiting one starts it
// at the next frame's pass, and once only.
TEST_F(EngineOrder, AWaitingComponentStartsTheFrameAfterItIsEnabledAStartedOneNeverAgain) {
  SceneObject& driver = engine.create("Driver");
  Probe& waiting = engine.create("Waiting").add<Probe>("W", kStart);
  Probe& started = engine.create("Started").add<Probe>("T", kStart);
  waiting.set_enabled(false);
  driver.add<Probe>("P", kStart).on_update = [&] {
    if (frame() == 1) started.set_enabled(false);
    if (frame() == 2) started.set_enabled(true);
    if (frame() == 3) waiting.set_enabled(true);
  };
  run_frames(6);
  EXPECT_EQ(g_trace, (Lines{"0 P start", "0 T start", "4 W start"}));
}

// The engine calls a component only in the steps its type overrides, wherever the override
// is: in the type itself, in a base between it and Component, or private.
class UpdatesOnly : public Component {
 public:
  void update() override { note(object().name() + " update"); }
};
class InheritsUpdate : public UpdatesOnly {};
class PrivateSteps : public Component {
  void fixed_update() override { note(object().name() + " fixed"); }
  void late_update() override { note(object().name() + " late"); }
};
class NoSteps : public Component {};

TEST_F(EngineOrder, EachStepReachesTheComponentsWhoseTypeOverridesIt) {
  SceneObject& a = engine.create("A");
  SceneObject& b = engine.create("B");
  SceneObject& c = engine.create("C");
  a.add<NoSteps>();
  a.add<InheritsUpdate>();
  b.add<PrivateSteps>();
  c.add<UpdatesOnly>();
  c.add<NoSteps>();
  b.add<UpdatesOnly>();  // after C's, still in B's place
  run_frames(1);
  const Lines expected = {"0 B fixed", "0 A update", "0 B update", "0 C update", "0 B late"};
  EXPECT_EQ(g_trace, expected);
}

Sequence steps(std::string label, int count) {
  for (int i = 0; i < count; ++i) {
    note(label + " step " + std::to_string(i));
    co_await wait_seconds(1.0 / 60.0);
  }
  note(label + " done");
}

// Tells how the sequence named label ended.
SequenceEndHook ended(std::string label) {
  return [label](SequenceEnd how) {
    const char* names[] = {"finished", "deactivated", "destroyed"};
    note(label + " ended: " + names[static_cast<int>(how)]);
  };
}

TEST_F(EngineOrder, SequencesRunEagerlyThenAfterEveryFrameStepsUntilTheirObjectGoes) {
  SceneObject& s = engine.create("S");
  SceneObject& t = engine.create("T");
  SceneObject& u = engine.create("U");
  SceneObject& hidden = engine.create("H");
  hidden.set_active(false);
  Probe& sp = s.add<Probe>("S", kStart | kUpdate | kLate);
  sp.on_start = [&] {
    sp.start_sequence(steps("s", 3), ended("s"));
    engine.start_sequence(steps("t", 3), t, ended("t"));
    engine.start_sequence(steps("u", 3), u, ended("u"));
    engine.start_sequence(steps("h", 3), hidden, ended("h"));  // an inactive object runs none
    engine.start_sequence(steps("now", 0), s, ended("now"));
    note("S started its sequences");
  };
  sp.on_update = [&] {
    if (frame() == 1) {
      engine.destroy(u);
    } else if (frame() == 2) {
      t.set_active(false);
      sp.set_enabled(false);  // its own sequence goes on
    }
  };
  run_frames(5);

  const Lines expected = {
      "0 S start",
      "0 s step 0",
      "0 t step 0",
      "0 u step 0",
      "0 h ended: deactivated",  //
      "0 now done",
      "0 now ended: finished",
      "0 S started its sequences",  //
      "0 S update",
      "0 S late",  //
      "1 S update",
      "1 u ended: destroyed",
      "1 s step 1",
      "1 t step 1",
      "1 S late",  //
      "2 S update",
      "2 t ended: deactivated",
      "2 s step 2",  //
      "3 s done",
      "3 s ended: finished",  //
  };
  EXPECT_EQ(g_trace, expected);
  EXPECT_EQ(engine.running_sequences(), 0u);
}

// Waits of the given lengths in frames, noting each resume.
Sequence waits(std::string label, std::vector<double> frames) {
  for (const double n : frames) {
    co_await wait_seconds(n / 60.0);
    note(label);
  }
}

Sequence starts_another(SceneObject& owner) {
  co_await wait_seconds(1.0 / 60.0);
  note("c starts d");
  Engine::current().start_sequence(waits("d", {0.0}), owner);
}

Sequence hides(SceneObject& target) {
  co_await wait_seconds(3.0 / 60.0);
  note("e hides F");
  target.set_active(false);
}

TEST_F(EngineOrder, DueSequencesResumeInStartOrderWhateverOrderTheirWaitsEndIn) {
  SceneObject& a = engine.create("A");
  SceneObject& f = engine.create("F");
  Probe& probe = a.add<Probe>("A", 0);
  probe.on_start = [&] {
    engine.start_sequence(waits("a", {3.0}), a);
    engine.start_sequence(waits("b", {1.0, 1.7}), a);  // wakes before a within frame 3
    engine.start_sequence(starts_another(a), a);
    engine.start_sequence(hides(f), a);
    engine.start_sequence(waits("g", {3.0}), f, ended("g"));  // due with e, after it
  };
  run_frames(5);

  const Lines expected = {
      "1 b",  //
      "1 c starts d",
      "2 d",  // not in the pass it was started in, though its wait of 0 was over
      "3 a",          "3 b", "3 e hides F", "3 g ended: deactivated",
  };
  EXPECT_EQ(g_trace, expected);
  EXPECT_EQ(engine.running_sequences(), 0u);
}

TEST_F(EngineOrder, SequencesKeepTheirOrderWhenMostOfThemHaveEnded) {
  SceneObject& o = engine.create("O");
  Probe& probe = o.add<Probe>("O", 0);
  probe.on_start = [&] {
    // Two of three end after one frame; of those left, the even ones wait 1 frame, the odd 2.
    for (int k = 0; k < 30; ++k) {
      std::vector<double> frames = {1.0};
      if (k % 3 == 0) frames.insert(frames.end(), 4, k % 2 == 0 ? 1.0 : 2.0);
      engine.start_sequence(waits(std::to_string(k), frames), o);
    }
  };
  std::vector<std::string> frames;
  for (int i = 0; i < 7; ++i) {
    g_trace.clear();
    engine.run_frame();
    std::string order = std::to_string(frame()) + ":";
    for (const std::string& line : g_trace) order += " " + line.substr(line.find(' ') + 1);
    frames.push_back(order + " running " + std::to_string(engine.running_sequences()));
  }

  const Lines expected = {
      "0: running 30",
      "1: 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 running 10",
      "2: 0 6 12 18 24 running 10",
      "3: 0 3 6 9 12 15 18 21 24 27 running 10",
      "4: 0 6 12 18 24 running 10",
      "5: 0 3 6 9 12 15 18 21 24 27 running 5",
      "6: running 5",
  };
  EXPECT_EQ(frames, expected);
}

TEST_F(EngineOrder, DestructionAtTheEndOfTheFrameAndSharedInstancesAcrossAReload) {
  int builds = 0;
  SceneList scenes;
  scenes.push_back({"Arena", [&](Engine& e) {
                      ++builds;
                      e.create("controller").add<Registrar>();
                      SceneObject& b = e.create("B");
                      SceneObject& v = e.create("V");
                      SceneObject& t = e.create("T");
                      Probe& bp = b.add<Probe>("B", kStart | kUpdate | kDestroy);
                      v.add<Probe>("V", kStart | kUpdate | kLate | kDestroy);
                      t.add<Probe>("T", kStart | kUpdate | kDestroy);
                      if (builds > 1) return;
                      bp.on_update = [&e, &v, &t, victim = v.ref()] {
                        const auto now = e.time().frame;
                        if (now == 0) e.destroy(t, 2.0f / 60.0f);
                        if (now == 1) {
                          e.destroy(v);
                          note(std::string("V ") + (e.find("V") == &v ? "still findable" : "gone"));
                        }
                        if (now == 2) {
                          note(std::string("V ") + (e.find("V") != nullptr ? "still findable" : "gone") +
                               (victim ? ", ref live" : ", ref empty"));
                          e.load_scene("Arena");
                        }
                      };
                    }});
  Engine arena(std::move(scenes));
  SceneObject& carrier = arena.create("K");
  carrier.add<Probe>("K", kStart | kUpdate | kDestroy);
  arena.keep_across_loads(carrier);
  ASSERT_TRUE(arena.load_scene_now("Arena"));
  for (int i = 0; i < 4; ++i) arena.run_frame();

  const Lines expected = {
      "0 K start",
      "0 controller registers #1",
      "0 B start",
      "0 V start",
      "0 T start",  //
      "0 K update",
      "0 B update",
      "0 V update",
      "0 T update",
      "0 V late",  //
      "1 K update",
      "1 B update",
      "1 V still findable",
      "1 T update",     //
      "1 V destroyed",  //
      "2 K update",
      "2 B update",
      "2 V gone, ref empty",
      "2 T update",  //
      "2 T destroyed",
      "2 controller destroyed",
      "2 B destroyed",  //
      "3 controller registers #5",
      "3 B start",
      "3 V start",
      "3 T start",  //
      "3 K update",
      "3 B update",
      "3 V update",
      "3 T update",
      "3 V late",  //
  };
  EXPECT_EQ(g_trace, expected);
}

// Objects destroyed in one frame in any order, some with children, are removed at its end in
// creation order; one destroyed by an on_destroy goes at the end of the next frame.
TEST_F(EngineOrder, ObjectsDestroyedInAFrameAreRemovedInCreationOrder) {
  SceneObject& driver = engine.create("Driver");
  SceneObject& a = engine.create("A");
  SceneObject& b = engine.create("B");
  SceneObject& c = engine.create("C");
  SceneObject& d = engine.create("D");
  SceneObject& b_child = engine.create("B child", &b);
  SceneObject& e = engine.create("E");
  for (SceneObject* o : {&a, &b, &c, &d, &b_child, &e}) o->add<Probe>(o->name(), kDestroy);
  class DestroysOnRemoval : public Component {
   public:
    explicit DestroysOnRemoval(SceneObject& next) : next_(next) {}
    void on_destroy() override { engine().destroy(next_); }

   private:
    SceneObject& next_;
  };
  d.add<DestroysOnRemoval>(e);
  driver.add<Probe>("P", 0).on_update = [&] {
    if (frame() != 1) return;
    for (SceneObject* o : {&d, &b, &a}) engine.destroy(*o);
  };
  run_frames(3);

  EXPECT_EQ(g_trace,
            (Lines{"1 A destroyed", "1 B destroyed", "1 D destroyed", "1 B child destroyed", "2 E destroyed"}));
  std::vector<std::string> left;
  for (const auto& o : engine.objects()) left.push_back(o->name());
  EXPECT_EQ(left, (std::vector<std::string>{"Driver", "C"}));
  EXPECT_EQ(engine.find("B child"), nullptr);
}

}  // namespace
}  // namespace wy
