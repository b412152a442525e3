// Decoding a stream of mixed game messages (cut into frames, each decoded and
// handed to a handler that does nothing) against copying the same bytes and
// against walking the frames' lengths and ids, each in the same loop. The
// counters decode_vs_copy and decode_vs_walk are how many times longer
// decoding takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FrameAssembler.h"
#include "MessageDecoder.h"
#include "Wire.h"
#include "interleaved.h"
#include "corvant/ProtocolMacros.h"

namespace {

using peers::Bytes;
using peers::Wire;

class IdleHandler final : public IProtocolHandler {
 public:
  void OnConnect() override {}
  void OnSocketError(int) override {}
  void OnClose() override {}
  void OnProtocolEvent(std::uint32_t, std::uint32_t, std::uint32_t) override {}
  void OnProtocolMoveMap(std::uint16_t) override {}
#define CORVANT_INCOMING(id, name, ...) \
  void OnProtocol##name(CORVANT_PARAM_TYPES(__VA_ARGS__)) override {}
#include "corvant/ProtocolTable.def"
};

// What a busy play session receives: mostly moves, then hit points and chat,
// now and then a party list or a magic list.
Bytes MixedStream() {
  Bytes stream;
  std::uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t pick = next() % 100;
    const std::uint32_t id = next();
    Bytes frame;
    if (pick < 40) {
      frame = Wire().u8(1).u32(id).u16(3).f32(10.5f).f32(2.0f).f32(-7.25f).u8(1).Frame(0x0501);
    } else if (pick < 65) {
      frame = Wire().key(id).u32(2).f32(4.0f).f32(5.0f).u8(0).Frame(0x0603);
    } else if (pick < 75) {
      frame = Wire().u32(id).u16(100).u16(80).u16(50).u16(45).Frame(0x050A);
    } else if (pick < 85) {
      frame = Wire().key(id).u16(300).u16(120).u16(0).u16(0).Frame(0x0609);
    } else if (pick < 95) {
      frame = Wire().u8(0).text("Wanderer").text("anyone for the cave run tonight?").Frame(0x0301);
    } else if (pick < 98) {
      Wire party;
      party.u8(3);
      for (int m = 0; m < 3; ++m) {
        party.u32(id + m).u8(20).u8(1).u16(4).f32(1.0f).f32(2.0f).u16(90).u16(80).u16(30).u16(20)
            .u8(0).text("Member" + std::to_string(m));
      }
      frame = party.Frame(0x0804);
    } else {
      Wire magic;
      magic.u8(20);
      for (int m = 0; m < 20; ++m) magic.u8(m).u8(m % 5);
      frame = magic.Frame(0x0108);
    }
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  return stream;
}

const Bytes& Stream() {
  static const Bytes stream = MixedStream();
  return stream;
}

// Feeds the stream in reads of one socket buffer, and dispatches each frame
// as it is cut, as the connection does.
void DecodeOnce(const Bytes& stream, IProtocolHandler& handler) {
  corvant::FrameAssembler assembler;
  corvant::FrameDispatcher dispatcher;
  for (std::size_t at = 0; at < stream.size();) {
    at += assembler.Append(stream.data() + at, std::min<std::size_t>(4096, stream.size() - at));
    assembler.HandEach([&](const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) {
      dispatcher.Dispatch(frame, length, next, handler);
      return true;
    });
  }
}

void CopyOnce(const Bytes& stream, Bytes* copy) {
  std::memcpy(copy->data(), stream.data(), stream.size());
  benchmark::DoNotOptimize(copy->data());
  benchmark::ClobberMemory();
}

// Walks the frames by their lengths and reads each one's message id: the
// least any decoder must do, and steadier than a copy, which the caches and
// the memory bus decide.
void WalkOnce(const Bytes& stream) {
  std::uint32_t ids = 0;
  for (std::size_t at = 0; at + 5 <= stream.size();) {
    const std::size_t length = stream[at + 1] | stream[at + 2] << 8;
    ids += static_cast<std::uint32_t>(stream[at + 3] | stream[at + 4] << 8);
    if (length == 0) break;
    at += length;
  }
  benchmark::DoNotOptimize(ids);
}

void BM_CopyStream(benchmark::State& state) {
  Bytes copy(Stream().size());
  for (auto _ : state) CopyOnce(Stream(), &copy);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Stream().size()));
}
BENCHMARK(BM_CopyStream);

// Decoding against a baseline in the same loop on the same stream: copying
// its bytes (decode_vs_copy) or walking its frames (decode_vs_walk).
void BM_DecodeStream(benchmark::State& state) {
  IdleHandler handler;
  const bool against_walk = state.range(0) != 0;
  Bytes copy(Stream().size());
  auto decode = [&] { DecodeOnce(Stream(), handler); };
  if (against_walk) {
    bench::RunInterleaved(state, "decode_vs_walk", [] { WalkOnce(Stream()); }, decode);
  } else {
    bench::RunInterleaved(state, "decode_vs_copy", [&] { CopyOnce(Stream(), &copy); }, decode);
  }
  state.SetLabel(against_walk ? "against walking the frames" : "against copying the bytes");
}
BENCHMARK(BM_DecodeStream)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
