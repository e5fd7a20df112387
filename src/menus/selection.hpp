#pragma once

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace wy {

// The process-wide holder of one selection screen's choice, kept across scene loads. The
// first one made registers itself; every one that starts sets the carried choice back to 1.
template <class Kind>
class SelectionHolder : public Component {
 public:
  static inline Ref<Kind> _instance;
  static inline int carSel = 0;  // 0: nothing chosen since the process started

  void created() override { engine().keep_across_loads(object()); }
  void start() override {
    if (!_instance) _instance = Ref<Kind>(static_cast<Kind&>(*this));
    carSel = 1;
  }
  void selectCar(int a) { carSel = a; }

  static void reset_process_state() {
    _instance.reset();
    carSel = 0;
  }
};

// The truck choice, carried into the match.
class DataHandler : public SelectionHolder<DataHandler> {};
// The weapon choice, carried into the match.
class DataHandler1 : public SelectionHolder<DataHandler1> {};

// What sets the two selectors apart: how far Next goes, whether showing one of the first three
// items also hides the fourth, and which holder the position is reported to.
struct SelectorVariant {
  int items;
  bool hides_fourth;
  void (*report)(int item);
};

// A selection screen's stepper: one display item shown at a time. Next and previus move the
// stepper, clamped, and from the first press on every frame shows the item at the stepper and
// reports it to the holder; the direct selections change the display only.
class ItemSelector : public Component {
 public:
  Ref<SceneObject> Truck1;
  Ref<SceneObject> Truck2;
  Ref<SceneObject> Truck3;
  Ref<SceneObject> torando4;
  int carSelected = 0;
  int count = 0;  // 0 until next or previous is first pressed

  void start() override;
  void update() override;
  void Next();
  void previus();
  void Truck1Select() { show(1, true); }
  void Truck2Select() { show(2, true); }
  void Truck3Select() { show(3, variant_.hides_fourth); }
  void Truck4Select() { show(4, variant_.hides_fourth); }

 protected:
  explicit ItemSelector(const SelectorVariant& variant) : variant_(variant) {}

 private:
  // Shows item (hiding the others of the first three; the fourth as touch_fourth allows).
  void show(int item, bool touch_fourth);

  const SelectorVariant& variant_;
};

// The truck selector: four items, reported to DataHandler.
class CarSelector : public ItemSelector {
 public:
  CarSelector();
};

// The weapon selector: three items, reported to DataHandler1; its fourth item is left alone.
class CarSelector1 : public ItemSelector {
 public:
  CarSelector1();
};

}  // namespace wy
