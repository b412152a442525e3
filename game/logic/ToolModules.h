#pragma once
// The tool modules whose classes live in their plug-in libraries but take
// their stub paths (and Glimver its type setter) from this program, which
// exports them; a plug-in derives its module from the class here.
#include "Logic.h"

#define QUORL_EXPORT __attribute__((visibility("default")))

#define QUORL_TOOL_MODULE(Name)                          \
  class QUORL_EXPORT Name : public Logic {               \
   public:                                               \
    static const char* const m_szStubPath;               \
    const char* GetStubPath() override;                  \
  };

QUORL_TOOL_MODULE(T000_Vosk)
QUORL_TOOL_MODULE(T003_Yorrel)
QUORL_TOOL_MODULE(T005_Hobrin)
QUORL_TOOL_MODULE(T006_Kestrow)
QUORL_TOOL_MODULE(T007_Lunnet)
QUORL_TOOL_MODULE(T008_Ombric)

class QUORL_EXPORT T004_Glimver : public Logic {
 public:
  static const char* const m_szStubPath;
  const char* GetStubPath() override;
  void SetType(unsigned int type);
  unsigned int GetType() const { return m_nType; }

 private:
  unsigned int m_nType = 0;
};

#undef QUORL_TOOL_MODULE
