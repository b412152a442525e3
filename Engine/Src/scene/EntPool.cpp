/*
 * A two-level store in which a pool holds channels and each channel holds entities, both by smart
 * pointer, so clearing a level frees its members. Get returns null for an index past the end.
 */
#include "EntPool.h"

#include "EntBase.h"

EntPoolChnl::~EntPoolChnl() { Destroy(); }

void EntPoolChnl::Add(EntBase* entity) { m_Entities.emplace_back(entity); }

EntBase* EntPoolChnl::Get(unsigned short i) const { return i < m_Entities.size() ? m_Entities[i].get() : nullptr; }

void EntPoolChnl::Destroy() { m_Entities.clear(); }

EntPool::~EntPool() { Destroy(); }

void EntPool::Destroy() { m_Channels.clear(); }

void EntPool::Add(EntPoolChnl* channel) { m_Channels.emplace_back(channel); }

EntPoolChnl* EntPool::Get(unsigned short i) const { return i < m_Channels.size() ? m_Channels[i].get() : nullptr; }
