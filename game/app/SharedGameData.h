#pragma once
// The eight objects the login logic loads once and the play logic uses: the
// frame owns them for the whole run, so a switch between any two logics
// neither loses nor leaks them. Logics put them in and take pointers out;
// the frame deletes whatever is held at shutdown, in slot order.
#include <array>
#include <cstddef>
#include <memory>

enum class SharedSlot : std::size_t {
  kPcDesc,      // character descriptions 0 (player characters)
  kNpcDesc,     // character descriptions 1 (NPCs)
  kItemDic,     // item catalogue
  kEffectDic,   // effect table
  kMagicDic,    // magic dictionary
  kDynEffIni,   // dynamic-effect table
  kChDesc,      // character description table
  kMagicDesc,   // magic description table
  kCount,
};

class SharedGameData {
 public:
  SharedGameData() = default;
  ~SharedGameData() { Clear(); }
  SharedGameData(const SharedGameData&) = delete;
  SharedGameData& operator=(const SharedGameData&) = delete;

  // Takes ownership; an object already in the slot is deleted first.
  template <class T>
  void Adopt(SharedSlot slot, T* object) {
    Holder& holder = m_Slots[Index(slot)];
    holder.reset();
    if (object != nullptr) holder = Holder(object, [](void* p) { delete static_cast<T*>(p); });
  }
  // The object in the slot (null when none), as the type it was adopted as.
  template <class T>
  T* Get(SharedSlot slot) const {
    return static_cast<T*>(m_Slots[Index(slot)].get());
  }
  bool Has(SharedSlot slot) const { return m_Slots[Index(slot)] != nullptr; }
  bool Empty() const {
    for (const Holder& holder : m_Slots) {
      if (holder) return false;
    }
    return true;
  }
  // Deletes every object held, first slot first.
  void Clear() {
    for (Holder& holder : m_Slots) holder.reset();
  }

 private:
  using Holder = std::unique_ptr<void, void (*)(void*)>;
  static constexpr std::size_t Index(SharedSlot slot) { return static_cast<std::size_t>(slot); }
  static void NoDelete(void*) {}

  std::array<Holder, static_cast<std::size_t>(SharedSlot::kCount)> m_Slots{
      Holder(nullptr, &NoDelete), Holder(nullptr, &NoDelete), Holder(nullptr, &NoDelete),
      Holder(nullptr, &NoDelete), Holder(nullptr, &NoDelete), Holder(nullptr, &NoDelete),
      Holder(nullptr, &NoDelete), Holder(nullptr, &NoDelete)};
};
