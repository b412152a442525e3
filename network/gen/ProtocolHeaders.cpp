// Writes the network library's two public headers of the protocol,
// IProtocolHandler.h and Corvant.h, from the protocol table, so that every
// operation and every request export stands there by name with named
// parameters. Both revisions in one header: rows of one revision only sit in
// #ifdef CORVANT_OLD_REVISION blocks.
//
//   ProtocolHeaders --write <folder>   (re)writes <folder>/IProtocolHandler.h and Corvant.h
//   ProtocolHeaders --check <folder>   exit 0 when both files are what the table makes
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "corvant/ProtocolFields.h"

namespace {

// revision is the tag as written: Declarations puts BOTH rows outside any block, OLD rows under
// #ifdef CORVANT_OLD_REVISION and any other tag under #ifndef; fields is the macro's variadic
// arguments as one string.
struct Row {
  const char* revision;
  unsigned id;
  const char* name;
  const char* fields;  // "Kind(name), ..." or "NONE"
};

// The table is included with CORVANT_TABLE_EVERY_REVISION defined, since the written header holds
// both revisions; CORVANT_REQUEST is the only row macro defined here, turning each request row
// into a Row. Built once, on the first call.
const std::vector<Row>& Requests() {
  static const std::vector<Row> rows = {
#define CORVANT_TABLE_EVERY_REVISION
#define CORVANT_REQUEST(rev, id, name, ...) {#rev, id, #name, #__VA_ARGS__},
#include "corvant/ProtocolTable.def"
#undef CORVANT_TABLE_EVERY_REVISION
  };
  return rows;
}

// The same pattern with CORVANT_INCOMING; these rows become the handler's operations.
const std::vector<Row>& Incoming() {
  static const std::vector<Row> rows = {
#define CORVANT_TABLE_EVERY_REVISION
#define CORVANT_INCOMING(rev, id, name, ...) {#rev, id, #name, #__VA_ARGS__},
#include "corvant/ProtocolTable.def"
#undef CORVANT_TABLE_EVERY_REVISION
  };
  return rows;
}

// The parameter type of each field kind, as ProtocolFields.h gives it.
struct KindType {
  const char* kind;
  const char* type;
};
// Each kind gets a static_assert that ProtocolFields.h gives it exactly this parameter type, so
// the generated text cannot drift from the library's types without breaking this build; the type's
// spelling is kept for the output.
#define CORVANT_KIND_TYPE(kind, type)                                                   \
  static_assert(std::is_same_v<corvant::ParamOf<corvant::field::kind>, type>, #kind); \
  constexpr KindType kKind##kind{#kind, #type};
CORVANT_KIND_TYPE(U8, std::uint8_t)
CORVANT_KIND_TYPE(U16, std::uint16_t)
CORVANT_KIND_TYPE(U32, std::uint32_t)
CORVANT_KIND_TYPE(F32, float)
CORVANT_KIND_TYPE(Raw32, std::uint32_t)
CORVANT_KIND_TYPE(Key, std::uint32_t)
CORVANT_KIND_TYPE(Magic, std::uint8_t)
CORVANT_KIND_TYPE(KillerKind, std::uint8_t)
CORVANT_KIND_TYPE(Killer, std::uint32_t)
CORVANT_KIND_TYPE(Text, const char*)
CORVANT_KIND_TYPE(Name, const char*)
CORVANT_KIND_TYPE(Message, const char*)
CORVANT_KIND_TYPE(Count8, std::uint8_t)
CORVANT_KIND_TYPE(Count16, std::uint16_t)
CORVANT_KIND_TYPE(Count8Max4, std::uint8_t)
CORVANT_KIND_TYPE(ListU8, const std::uint8_t*)
CORVANT_KIND_TYPE(ListU16, const std::uint16_t*)
CORVANT_KIND_TYPE(ListU32, const std::uint32_t*)
CORVANT_KIND_TYPE(ListF32, const float*)
CORVANT_KIND_TYPE(ListMagic, const std::uint8_t*)
CORVANT_KIND_TYPE(ListName, const char* const*)
CORVANT_KIND_TYPE(ByteCount, std::uint8_t)
CORVANT_KIND_TYPE(Bytes, const std::uint8_t*)
#undef CORVANT_KIND_TYPE

constexpr KindType kKinds[] = {kKindU8,      kKindU16,        kKindU32,    kKindF32,      kKindRaw32,
                               kKindKey,     kKindMagic,      kKindKillerKind, kKindKiller, kKindText,
                               kKindName,    kKindMessage,    kKindCount8, kKindCount16,  kKindCount8Max4,
                               kKindListU8,  kKindListU16,    kKindListU32, kKindListF32, kKindListMagic,
                               kKindListName, kKindByteCount, kKindBytes};

// "U8(byType), F32(fXPos)" as "std::uint8_t byType, float fXPos"; false on a
// field the generator does not know.
bool Parameters(const Row& row, std::string* out) {
  out->clear();
  const std::string fields = row.fields;
  // NONE gives an empty parameter list, as in Name().
  if (fields == "NONE") return true;
  std::size_t at = 0;
  while (at < fields.size()) {
    // Each field is Kind(name); the kind is the text before the parenthesis with leading blanks
    // and commas stripped, so ", F32(fX)" gives kind F32.
    const std::size_t open = fields.find('(', at);
    const std::size_t close = fields.find(')', open);
    // A missing parenthesis, including any text after the last field, returns false rather than
    // looping.
    if (open == std::string::npos || close == std::string::npos) return false;
    std::string kind = fields.substr(at, open - at);
    kind.erase(0, kind.find_first_not_of(" ,"));
    const std::string name = fields.substr(open + 1, close - open - 1);
    const char* type = nullptr;
    // Linear search over the 23 kinds; an unknown kind leaves type null.
    for (const KindType& known : kKinds) {
      if (kind == known.kind) type = known.type;
    }
    if (type == nullptr || name.empty()) return false;
    if (!out->empty()) *out += ", ";
    *out += std::string(type) + " " + name;
    // Continues after the closing parenthesis; "U8(a), F32(b)" ends exactly at the string's end
    // after two fields.
    at = close + 1;
  }
  return true;
}

// The rows' declarations, in table order, with the rows of one revision in
// #ifdef blocks.
bool Declarations(const std::vector<Row>& rows, const std::string& indent, const char* prefix,
                  const char* suffix, std::string* out) {
  std::string open_block;  // "", "CUR" or "OLD"
  bool in_else = false;    // the open block is the #else of its #if
  for (const Row& row : rows) {
    const std::string revision = row.revision;
    const std::string block = revision == "BOTH" ? "" : revision;
    if (block != open_block) {
      // Passing straight from one revision block to the other shares one #if with an #else: CUR
      // rows then OLD rows give #ifndef, #else, #endif; a third change or a BOTH row closes with
      // #endif first.
      if (!open_block.empty() && !block.empty() && !in_else) {
        *out += "#else\n";
        in_else = true;
      } else {
        if (!open_block.empty()) *out += "#endif\n";
        if (!block.empty()) *out += block == "OLD" ? "#ifdef CORVANT_OLD_REVISION\n" : "#ifndef CORVANT_OLD_REVISION\n";
        in_else = false;
      }
      open_block = block;
    }
    std::string parameters;
    // One unknown field fails the whole header with a message naming the row; main then returns
    // before touching the file.
    if (!Parameters(row, &parameters)) {
      std::fprintf(stderr, "ProtocolHeaders: row %s has a field it does not know: %s\n", row.name, row.fields);
      return false;
    }
    char id[16];
    // Four upper-case hex digits at least, as in 0x0012; the 16 bytes hold any 32-bit id.
    std::snprintf(id, sizeof id, "0x%04X", row.id);
    *out += indent + prefix + row.name + "(" + parameters + ")" + suffix + "  // " + id + "\n";
  }
  // Closes a block still open after the last row, so each header ends balanced.
  if (!open_block.empty()) *out += "#endif\n";
  return true;
}

const char kGeneratedNote[] =
    "// Made from ProtocolTable.def by network/gen/ProtocolHeaders.cpp: change the\n"
    "// table and rebuild the target corvant_headers, never this file by hand.\n";

// Five fixed slots for the connection and relays, then one pure virtual per incoming row in table
// order.
bool HandlerHeader(std::string* out) {
  *out = std::string("#pragma once\n") + kGeneratedNote +
         "//\n"
         "// The game's callback interface of the network library: 103 operations in a\n"
         "// fixed slot order (74 in the legacy build of the older revision). Slots 0 to\n"
         "// 4 are the connection and the local relays; slot 5 + k belongs to the k-th\n"
         "// incoming message of the build's revision, in ascending id order.\n"
         "//\n"
         "// Texts and arrays handed to an operation are valid only during the call; the\n"
         "// arrays of a counted list hold its count of entries (null for none). The\n"
         "// library never creates, copies or deletes a handler; the game derives its\n"
         "// handlers from a base of its own with an empty body for every operation.\n"
         "#include <cstdint>\n"
         "\n"
         "class IProtocolHandler {\n"
         " public:\n"
         "  virtual void OnConnect() = 0;                    // the connection stands\n"
         "  virtual void OnSocketError(int error_code) = 0;  // the connection failed or broke\n"
         "  virtual void OnClose() = 0;                      // the server closed the connection\n"
         "  virtual void OnProtocolEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) = 0;  // SendEvent\n"
         "  virtual void OnProtocolMoveMap(std::uint16_t map) = 0;  // SendMoveMap\n"
         "\n"
         "  // Incoming messages (the message id after each).\n";
  // Each incoming row becomes "virtual void OnProtocol<name>(...) = 0;" indented inside the class.
  if (!Declarations(Incoming(), "  ", "virtual void OnProtocol", " = 0;", out)) return false;
  *out +=
      "\n"
      " protected:\n"
      "  // Not deleted through this interface.\n"
      "  ~IProtocolHandler() = default;\n"
      "};\n";
  return true;
}

// Each request row becomes "CORVANT_API void Send<name>(...);" inside the extern "C" block.
bool ExportsHeader(std::string* out) {
  *out = std::string("#pragma once\n") + kGeneratedNote +
         "//\n"
         "// The network library's exports: plain functions with undecorated names.\n"
         "// Everything runs on the UI thread; none of them throws, and the requests\n"
         "// answer nothing (a request that cannot be sent is written to the daily error\n"
         "// log and lost).\n"
         "#include <cstdint>\n"
         "\n"
         "#include \"corvant/IProtocolHandler.h\"\n"
         "#include \"platform/win/window.h\"\n"
         "\n"
         "#define CORVANT_API __attribute__((visibility(\"default\")))\n"
         "\n"
         "extern \"C\" {\n"
         "\n"
         "// Starts the socket layer: 1 on success; otherwise shows a message box and\n"
         "// answers the start-up error number.\n"
         "CORVANT_API int InitDll();\n"
         "// Connects to a dotted IPv4 address: 1 when the connection stands, 2 when it\n"
         "// failed. Socket events then arrive through the message loop.\n"
         "CORVANT_API std::uint16_t Connect(plat::win::WindowHandle parent, const char* address, std::uint16_t port);\n"
         "// Installs the handler of every later callback (not owned).\n"
         "CORVANT_API void ChangePointer(IProtocolHandler* handler);\n"
         "// Records whether the game plays without a server.\n"
         "CORVANT_API void SetLocal(int local);\n"
         "// Closes the connection.\n"
         "CORVANT_API void SendClose();\n"
         "// Local relays: call the handler's OnProtocolEvent / OnProtocolMoveMap at\n"
         "// once; nothing goes on the wire.\n"
         "CORVANT_API void SendEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter);\n"
         "CORVANT_API void SendMoveMap(std::uint16_t map);\n"
         "\n"
         "// Requests: the fields in wire order (the message id after each).\n";
  if (!Declarations(Requests(), "", "CORVANT_API void Send", ";", out)) return false;
  *out +=
      "\n"
      "}  // extern \"C\"\n";
  return true;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream whole;
  whole << in.rdbuf();
  *text = whole.str();
  return static_cast<bool>(in) || in.eof();
}

bool WriteFile(const std::string& path, const std::string& text) {
  // Truncates and rewrites the whole file; binary mode keeps line ends as \n on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one mode and one folder; anything else prints usage and exits 2, distinct from the 1
  // of a failed make, a failed write or a stale file.
  if (argc != 3 || (std::strcmp(argv[1], "--write") != 0 && std::strcmp(argv[1], "--check") != 0)) {
    std::fprintf(stderr, "usage: %s --write|--check <folder of IProtocolHandler.h and Corvant.h>\n", argv[0]);
    return 2;
  }
  const bool write = std::strcmp(argv[1], "--write") == 0;
  const std::string folder = argv[2];
  struct Made {
    const char* file;
    bool (*make)(std::string*);
  };
  int stale = 0;
  // Each header is made in memory first, so an unknown field stops the run before its file is
  // touched; in --write mode a failed write stops at once, even if the first header is already
  // written.
  for (const Made& made : {Made{"IProtocolHandler.h", HandlerHeader}, Made{"Corvant.h", ExportsHeader}}) {
    std::string text;
    if (!made.make(&text)) return 1;
    const std::string path = folder + "/" + made.file;
    if (write) {
      if (!WriteFile(path, text)) {
        std::fprintf(stderr, "ProtocolHeaders: cannot write %s\n", path.c_str());
        return 1;
      }
      continue;
    }
    std::string current;
    // In --check mode a missing or unreadable file counts as stale like a differing one; both
    // files are checked, each stale one with its own message.
    if (!ReadFile(path, &current) || current != text) {
      std::fprintf(stderr,
                   "ProtocolHeaders: %s does not match ProtocolTable.def; rebuild the target corvant_headers\n",
                   path.c_str());
      ++stale;
    }
  }
  // 0 only when every file matched, or always after a completed --write.
  return stale == 0 ? 0 : 1;
}
