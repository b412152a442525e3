#pragma once
// Resource descriptions (".rd"): per named group, which files of which
// resource type belong to it.
//
//   RCGROUP "Map" {
//     TEX "/Rc/Map/ground.img"
//     MDL { "/Rc/Mdl/a.mdl" "/Rc/Mdl/b.mdl" }
//   }
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PsrBase.h"
#include "TolmTypes.h"

class RcInfo {
 public:
  RcInfo() = default;
  RcInfo(const std::string& name, s32 type) : m_strName(name), m_nType(type) {}

  std::string m_strName;  // the file path as written, the resource's name when fetched
  s32 m_nType = RcType::kNone;
};

class RcGpInfo {
 public:
  virtual ~RcGpInfo();
  void Add(const RcInfo& info) { m_List.push_back(info); }

  std::vector<RcInfo> m_List;  // in reading order; duplicates kept
};

class PsrRd : public PsrBase {
 public:
  using RcGpMap = std::map<std::string, std::unique_ptr<RcGpInfo>>;

  PsrRd();
  ~PsrRd() override;

  // Deletes every group's list.
  void Destroy() override;
  void Reset() override;
  // Reads the file again into a fresh table that replaces the old one only
  // when the whole text is read; failures are reported without ending the
  // program, and the table held then stays as it was.
  bool Reload() override;
  bool Analize() override;
  bool OnDerivedTokenDispatcher(char c, TknRange* range) override;
  // A word ends at a blank, a carriage return or the end mark.
  bool OnStrDispatcher(TknRange* range) override;

  // The group's list, or null; the reader keeps it.
  RcGpInfo* GetRcGpInfo(const std::string& group);
  // The whole table, in byte order of the group names; the reader keeps it.
  RcGpMap* GetRcMap() { return &m_RcGpMap; }

 private:
  bool ReadBlock(std::list<Token>::iterator& position);
  bool ReadEntry(std::list<Token>::iterator& position, const std::string& group);
  // A quoted file: the opening mark already read, then the file and the closing mark.
  bool ReadQuotedFile(std::list<Token>::iterator& position, std::string* file);
  bool AddItem(const std::string& group, const std::string& file, s32 type);

  RcGpMap m_RcGpMap;
};
