// A minimal form model: components with a name, an owner and the components they own, and
// controls and forms with bounds and a caption. Nothing is drawn here; presenters and
// painters read the model. Owning a component means freeing it with the owner.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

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
class TControl : public TComponent {
 public:
  using TComponent::TComponent;
  TRect bounds;
  std::u16string caption;
};

// A form: bounds on the screen, its client area the same size (no frame is modelled).
class TForm : public TControl {
 public:
  using TControl::TControl;
  int32_t ClientWidth() const { return bounds.width; }
  int32_t ClientHeight() const { return bounds.height; }
  void SetClientWidth(int32_t width) { bounds.width = width; }
  void SetClientHeight(int32_t height) { bounds.height = height; }
  // Places the form centred on another form's bounds.
  void CentreOn(const TForm &other);
};

}  // namespace platform
