#pragma once
// A message channel between engine objects.
#include "Msg.h"

class IMsgChnl {
 public:
  // Hands the records to the target's RecvMsg with this channel as sender and
  // answers its answer (false for a null target).
  virtual bool SendMsg(IMsgChnl* target, Tolm::Msg* msgA, Tolm::Msg* msgB);
  virtual bool RecvMsg(IMsgChnl* sender, Tolm::Msg* msgA, Tolm::Msg* msgB);  // default: true

 protected:
  ~IMsgChnl() = default;
};
