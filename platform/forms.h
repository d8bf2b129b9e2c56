// A minimal form model: components with a name, an owner and the components they own;
// controls with bounds and a caption; windowed controls that hold child controls; forms.
// Nothing is drawn here; presenters and painters read the model. Owning a component means
// freeing it with the owner. Parenthood is separate from ownership, as on the platform: a
// windowed control lists its child controls without owning them, and a control that is freed
// leaves its parent's list (a parent that is freed first leaves its children without one).
// Every class has a descriptor in the class registry (platform/class_registry.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/class_registry.h"

namespace platform {

struct TRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  int32_t Right() const { return left + width; }
  int32_t Bottom() const { return top + height; }
  bool operator==(const TRect &) const = default;
};

class TComponent {
 public:
  explicit TComponent(std::string name = {}) : name_(std::move(name)) {}
  virtual ~TComponent() = default;
  TComponent(const TComponent &) = delete;
  TComponent &operator=(const TComponent &) = delete;

  // The descriptor of this class; each descendant that registers a class returns its own.
  static const TClassInfo &StaticClass();
  // The descriptor of the object's own class.
  virtual const TClassInfo &ClassType() const { return StaticClass(); }
  // True when the object is of that class or one of its descendants.
  bool InheritsFrom(const TClassInfo &info) const { return ClassType().InheritsFrom(info); }

  const std::string &Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  TComponent *Owner() const { return owner_; }

  // Takes the component over and returns it.
  template <class T>
  T *Own(std::unique_ptr<T> component) {
    T *raw = component.get();
    Adopt(std::unique_ptr<TComponent>(std::move(component)));
    return raw;
  }
  // Gives up an owned component; null when this does not own it.
  std::unique_ptr<TComponent> Release(TComponent *component);
  std::span<const std::unique_ptr<TComponent>> Components() const { return owned_; }
  // The first owned component of that name; null when none.
  TComponent *FindComponent(const std::string &name) const;

 private:
  void Adopt(std::unique_ptr<TComponent> component);

  std::string name_;
  TComponent *owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> owned_;
};

// A component with a place (relative to its form's client area, or on the screen for a
// form) and a caption.
class TWinControl;

// Published: Name (component), Caption, Left, Top, Width, Height.
class TControl : public TComponent {
 public:
  using TComponent::TComponent;
  ~TControl() override;
  QV7_CLASS_INFO

  // The windowed control that holds this one; null when none.
  TWinControl *Parent() const { return parent_; }
  // Moves the control to the end of another parent's children (null: to none). Nothing when
  // the new parent is the control itself or one of its children at any depth.
  void SetParent(TWinControl *parent);

  TRect bounds;
  std::u16string caption;

 private:
  friend class TWinControl;
  TWinControl *parent_ = nullptr;
};

// A control that holds child controls, in the order they were given it.
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;
  QV7_CLASS_INFO

  std::span<TControl *const> Controls() const { return children_; }
  int32_t ControlCount() const { return static_cast<int32_t>(children_.size()); }

 private:
  friend class TControl;
  std::vector<TControl *> children_;
};

// A form: bounds on the screen, its client area the same size (no frame is modelled).
class TForm : public TWinControl {
 public:
  using TWinControl::TWinControl;
  QV7_CLASS_INFO
  int32_t ClientWidth() const { return bounds.width; }
  int32_t ClientHeight() const { return bounds.height; }
  void SetClientWidth(int32_t width) { bounds.width = width; }
  void SetClientHeight(int32_t height) { bounds.height = height; }
  // Places the form centred on another form's bounds.
  void CentreOn(const TForm &other);

  // The screen the form is shown on, set by whoever shows it (there is no screen headless):
  // its pixels per inch and the user's font scale.
  int32_t pixels_per_inch = 96;
  double font_scale = 1.0;
  // Pixels per inch over the design resolution of 96.
  double CurrentDPIScale() const { return pixels_per_inch / 96.0; }
};

}  // namespace platform
