#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace wy {
class Engine;
class InputField;
class Joystick;
class SceneObject;
}  // namespace wy

namespace wy::soak {

// A player who presses whatever is live, types anything into any name field (broken UTF-8,
// control characters, right-to-left text, ten thousand characters) and wiggles the stick.
class Monkey {
 public:
  template <class T>
  struct Found {
    std::weak_ptr<SceneObject> object;
    T* component;
  };

  explicit Monkey(std::uint64_t seed) : random_(seed) {}

  // Looks over a newly loaded scene for its stick and name fields.
  void scene_loaded(Engine& engine);
  // One frame's worth of hands, before the frame runs.
  void play(Engine& engine);

  long long presses() const { return presses_; }
  long long texts() const { return texts_; }

 private:
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  void press_a_button(Engine& engine);
  void type_into_a_field();
  void wiggle_the_stick();
  std::string any_text();

  template <class T>
  T* any_live(std::vector<Found<T>>& found);

  std::mt19937_64 random_;
  std::vector<Found<InputField>> fields_;
  std::vector<Found<Joystick>> sticks_;
  long long presses_ = 0;
  long long texts_ = 0;
};

}  // namespace wy::soak
