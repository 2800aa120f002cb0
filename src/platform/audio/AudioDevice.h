#pragma once
#include <cstdint>

namespace ws::audio_detail {

// Which voice each mixer channel plays, so a stop never halts a channel reused by another.
uint64_t& ChannelOwner(int channel);
void RegisterClip(class AudioClip* clip);
void UnregisterClip(class AudioClip* clip);

}  // namespace ws::audio_detail
