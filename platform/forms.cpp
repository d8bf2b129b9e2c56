#include "platform/forms.h"

#include <algorithm>

namespace platform {

void TComponent::Adopt(std::unique_ptr<TComponent> component) {
  if (component == nullptr) return;
  component->owner_ = this;
  owned_.push_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::Release(TComponent *component) {
  const auto found = std::find_if(owned_.begin(), owned_.end(), [component](const auto &owned) {
    return owned.get() == component;
  });
  if (found == owned_.end()) return nullptr;
  std::unique_ptr<TComponent> released = std::move(*found);
  owned_.erase(found);
  released->owner_ = nullptr;
  return released;
}

TComponent *TComponent::FindComponent(const std::string &name) const {
  for (const auto &owned : owned_) {
    if (owned->Name() == name) return owned.get();
  }
  return nullptr;
}

void TForm::CentreOn(const TForm &other) {
  // Halving a difference of two int32 values: widen first so that no sum overflows.
  bounds.left =
      static_cast<int32_t>(other.bounds.left + (int64_t{other.bounds.width} - bounds.width) / 2);
  bounds.top =
      static_cast<int32_t>(other.bounds.top + (int64_t{other.bounds.height} - bounds.height) / 2);
}

}  // namespace platform
