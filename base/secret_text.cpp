#include "base/secret_text.h"

SecretText::SecretText(UINTN capacity, std::u16string_view text) : mBuffer(capacity + 1) { Assign(text); }

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  mBuffer.swap(other.mBuffer);
  other.Assign({});
  return *this;
}

SecretText::~SecretText() { Assign({}); }

void SecretText::Assign(std::u16string_view text) {
  Wipe({reinterpret_cast<UINT8*>(mBuffer.data()), mBuffer.size() * sizeof(CHAR16)});
  text.copy(mBuffer.data(), Capacity());
}

bool SecretText::Append(CHAR16 character) {
  const UINTN length = View().size();
  if (length == Capacity()) return false;
  mBuffer[length] = character;
  return true;
}

void SecretText::RemoveLast() {
  if (const UINTN length = View().size()) mBuffer[length - 1] = 0;
}

std::u16string_view SecretText::View() const {
  const std::u16string_view field(mBuffer.data(), Capacity());
  return field.substr(0, field.find(u'\0'));
}
