#pragma once

#include <cstdint>

enum class VisualState : uint8_t { Normal, Focused, Inactive, Hovered, HoveredFocused };

inline constexpr VisualState kVisualStates[] = {VisualState::Normal, VisualState::Focused, VisualState::Inactive,
                                                VisualState::Hovered, VisualState::HoveredFocused};

// One colour, image or attribute for each visual state.
template <typename T>
struct PerState {
  T Normal = {};
  T Focused = {};
  T Inactive = {};
  T Hovered = {};
  T HoveredFocused = {};

  constexpr const T& operator[](VisualState state) const { return this->*MemberOf(state); }
  constexpr T& operator[](VisualState state) { return this->*MemberOf(state); }

 private:
  static constexpr T PerState::*MemberOf(VisualState state) {
    switch (state) {
      case VisualState::Focused: return &PerState::Focused;
      case VisualState::Inactive: return &PerState::Inactive;
      case VisualState::Hovered: return &PerState::Hovered;
      case VisualState::HoveredFocused: return &PerState::HoveredFocused;
      default: return &PerState::Normal;
    }
  }
};
