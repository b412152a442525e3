/*
 * Hands a message pair to another channel, whose default receiver accepts and ignores it.
 */
#include "IMsgChnl.h"

bool IMsgChnl::SendMsg(IMsgChnl* target, Tolm::Msg* msgA, Tolm::Msg* msgB) {
  if (target == nullptr) return false;
  return target->RecvMsg(this, msgA, msgB);
}

bool IMsgChnl::RecvMsg(IMsgChnl*, Tolm::Msg*, Tolm::Msg*) { return true; }
