#pragma once
// The engine's INI dialect: sections in square brackets, key = value, a value
// in double quotes may hold blanks. Unlike the profile functions: CR LF line
// ends are required, names match with letter case, a blank ends a value, the
// last of two equal keys wins, and there are no comments.
#include <map>
#include <string>

#include "Keys.h"
#include "PsrBase.h"

class PsrIni : public PsrBase {
 public:
  PsrIni();
  ~PsrIni() override;

  // Empties the item map and the current section.
  void Reset() override;
  // Reads the same file again over the items held: keys gone from the file
  // keep their old values.
  bool Reload() override;
  bool Analize() override;
  bool OnDerivedTokenDispatcher(char c, TknRange* range) override;
  // A word ends at a blank, "=", a carriage return or the end mark.
  bool OnStrDispatcher(TknRange* range) override;
  virtual bool OnEQUAL(TknRange* range);
  // "[", then everything up to the next "]" as one token.
  virtual bool OnLBRACKET(TknRange* range);
  virtual bool OnRBRACKET(TknRange* range);

  // Each answers whether the key exists; an absent key leaves the value as it was.
  // False only for the text "0".
  bool GetValueBool(bool& value, const std::string& section, const std::string& key);
  // "%d"; a text without a number leaves the value as it was but still answers true.
  bool GetValueInt(int& value, const std::string& section, const std::string& key);
  // "%f", likewise.
  bool GetValueFloat(float& value, const std::string& section, const std::string& key);
  bool GetValueString(std::string& value, const std::string& section, const std::string& key);

  const std::map<DualKey_Str, Token>& GetItems() const { return m_ItemMap; }

 protected:
  void AddItem(const DualKey_Str& key, const Token& value);
  bool FindItem(const DualKey_Str& key, Token* out) const;

 private:
  std::map<DualKey_Str, Token> m_ItemMap;
  Token m_CurSection;
};
