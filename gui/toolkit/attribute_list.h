#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "gui/toolkit/item_image.h"
#include "gui/toolkit/visual_state.h"

// Which of the screen's scale factors a skin's value is multiplied by.
enum class Scaled : UINT8 { No, ByX, ByY };

// One setting of a widget. An attribute id makes it, and checks the value's type: ATTR_WIDTH(300).
struct WIDGET_ATTRIBUTE {
  UINT16 Id = 0;
  Scaled Scaling = Scaled::No;
  // Texts and records are borrowed.
  std::variant<INT64, EFI_GUID, std::u16string_view, const void*> Value = {};

  // From the 1024 x 768 layout that skins are written for to the screen in use.
  WIDGET_ATTRIBUTE ScaledToScreen() const;
};

// An attribute id, and the type of its value. Id 0 stands for "there is none", and is never found.
template <typename T>
struct Attribute {
  using Stored = std::conditional_t<std::is_integral_v<T> || std::is_enum_v<T>, INT64,
                                    std::conditional_t<std::is_pointer_v<T>, const void*, T>>;

  UINT16 Id = 0;
  Scaled Scaling = Scaled::No;

  constexpr WIDGET_ATTRIBUTE operator()(T value) const { return {Id, Scaling, static_cast<Stored>(value)}; }
};

// The three attributes that describe one picture.
struct ImageAttributes {
  Attribute<EFI_GUID> File;
  Attribute<EFI_GUID> Package;
  Attribute<UINT16> Id;
};

// A widget's skin. Of two attributes with one id the later holds.
class AttributeList {
 public:
  AttributeList() = default;
  AttributeList(std::initializer_list<WIDGET_ATTRIBUTE> attributes) : mAttributes(attributes) {}

  void Append(const WIDGET_ATTRIBUTE& attribute) { mAttributes.push_back(attribute); }
  bool IsEmpty() const { return mAttributes.empty(); }
  std::span<const WIDGET_ATTRIBUTE> All() const { return mAttributes; }

  template <typename T>
  std::optional<T> Get(Attribute<T> id) const {
    const WIDGET_ATTRIBUTE* found = Find(id.Id);
    const auto* value = found ? std::get_if<typename Attribute<T>::Stored>(&found->Value) : nullptr;
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
  }

  template <typename T>
  bool Has(Attribute<T> id) const {
    return Find(id.Id) != nullptr;
  }

  // Each Read leaves the field alone when the list doesn't give it, and tells whether it did.
  template <typename T, typename Field>
  bool Read(Attribute<T> id, Field& field) const {
    const std::optional<T> value = Get(id);
    if (value) field = *value;
    return value.has_value();
  }

  bool Read(const ImageAttributes& ids, ItemImage& image) const;

  template <typename Ids, typename Field>
  void Read(const PerState<Ids>& ids, PerState<Field>& fields) const {
    for (const VisualState state : kVisualStates) Read(ids[state], fields[state]);
  }

  // Hands the value, if the list gives it, to a setter: list.Apply(ATTR_TEXT_X, *view, &CView::SetX).
  template <typename T, typename Object, typename Setter>
  void Apply(Attribute<T> id, Object& object, Setter setter) const {
    if (const std::optional<T> value = Get(id)) (object.*setter)(*value);
  }

 private:
  const WIDGET_ATTRIBUTE* Find(UINT16 id) const;

  std::vector<WIDGET_ATTRIBUTE> mAttributes;
};
