#pragma once
// A file-backed stand-in for the machine's registry: keys with named values,
// kept in one text file in the form of exported registry files:
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Ostravel]
//   "AppID"=dword:00000007
//   "Folder"="C:\\Games\\Ostravel"
//
// Key paths and value names match without regard to ASCII letter case; a
// value named twice keeps its last form, as an import would. Lines that are
// none of these (comments after ';', the editor's header line, values of
// other types and their continuation lines) are passed over.
//
// The installer's entries belong to the installation: the file is
// "Registry.reg" in the folder of the running program, unless the environment
// variable OSTRAVEL_REGISTRY names another file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/export.h"

namespace plat::sys {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

enum class RegistryType {
  kString,  // "text" (code page 949 bytes)
  kDword,   // dword:0000002a, a 32-bit number
  kOther,   // binary and the rest: present, but neither of the above
};

struct RegistryValue {
  RegistryType type = RegistryType::kOther;
  uint32_t number = 0;  // kDword
  std::string text;     // kString
};

class PLATFORM_API RegistryDocument {
 public:
  static RegistryDocument Parse(std::string_view text);

  bool HasKey(RegistryRoot root, std::string_view path) const;
  std::optional<RegistryValue> Get(RegistryRoot root, std::string_view path, std::string_view name) const;

 private:
  struct Key {
    std::string path;  // the root's name, '\', the key's path
    std::vector<std::pair<std::string, RegistryValue>> values;
  };
  const Key* Find(RegistryRoot root, std::string_view path) const;
  Key& FindOrAdd(std::string_view full_path);
  void Remove(std::string_view full_path);  // the key and its subkeys

  std::vector<Key> keys_;
};

// Where the registry file is (see above).
PLATFORM_API std::string RegistryFilePath();

// One key as the registry file holds it when it is opened.
class PLATFORM_API RegistryKey {
 public:
  // False when the file or the key is not there.
  bool Open(RegistryRoot root, std::string_view path);
  bool IsOpen() const { return open_; }
  void Close();

  // Nothing for a missing value or a closed key.
  std::optional<RegistryValue> Query(std::string_view name) const;
  // Only a 32-bit number answers.
  std::optional<uint32_t> QueryDword(std::string_view name) const;

 private:
  RegistryDocument document_;
  RegistryRoot root_ = RegistryRoot::kLocalMachine;
  std::string path_;
  bool open_ = false;
};

}  // namespace plat::sys
