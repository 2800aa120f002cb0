/*
 * Plays sounds through the browser's Web Audio. The EM_JS functions are JavaScript that keeps its
 * state in Module['wsAudio'], and the ws::mixer functions wrap them, passing buffer ids and
 * channel numbers across. Decode unpacks OGG Vorbis to samples and stores them as a buffer under
 * an id; Play hooks that buffer to a free channel. Both use the state unchecked, so Open must have
 * succeeded first.
 */
#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/Mixer.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wunused-value"
#pragma clang diagnostic ignored "-Wunused-variable"
#pragma clang diagnostic ignored "-Wunused-but-set-variable"
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#pragma clang diagnostic pop

// Web Audio: one gain node per channel into a master gain. The context starts suspended until the
// page sees its first touch or click (page.js resumes it); until then sounds are silent but keep
// their time on the game clock like every other source.
EM_JS(int, ws_audio_open, (int channels), {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return 0;
    var ctx = new AC();
    var master = ctx.createGain();
    master.connect(ctx.destination);
    Module['wsAudio'] = {ctx: ctx, master: master, buffers: {}, next: 1, chans: new Array(channels).fill(null),
                         paused: false};
    return 1;
});
EM_JS(void, ws_audio_close, (), {
    var a = Module['wsAudio'];
    if (!a) return;
    a.ctx.close();
    Module['wsAudio'] = null;
});
EM_JS(int, ws_audio_buffer, (const short* pcm, int frames, int channels, int rate), {
    var a = Module['wsAudio'];
    var buf = a.ctx.createBuffer(channels, frames, rate);
    for (var c = 0; c < channels; ++c) {
        var out = buf.getChannelData(c);
        // pcm is a byte address while HEAP16 counts 16-bit items, hence the shift. Samples are
        // interleaved: in stereo, frame 3 of channel 1 is item 3 * 2 + 1 = 7. Dividing by 32768
        // brings them into -1..1.
        for (var i = 0; i < frames; ++i) out[i] = HEAP16[(pcm >> 1) + i * channels + c] / 32768;
    }
    var id = a.next++;
    a.buffers[id] = buf;
    return id;
});
EM_JS(void, ws_audio_free, (int id), {
    var a = Module['wsAudio'];
    if (a) delete a.buffers[id];
});
// A source node can start only once, so each play builds a new one, with a gain of 1 whatever the
// channel had before. The ended event of a halted voice may arrive after its channel was reused;
// comparing entries keeps it from clearing the new voice.
EM_JS(int, ws_audio_play, (int id, int loop), {
    var a = Module['wsAudio'];
    var ch = a.chans.indexOf(null);
    if (ch < 0 || !a.buffers[id]) return -1;
    var src = a.ctx.createBufferSource();
    src.buffer = a.buffers[id];
    src.loop = !!loop;
    var gain = a.ctx.createGain();
    src.connect(gain);
    gain.connect(a.master);
    var entry = {src: src, gain: gain};
    src.onended = function() { if (a.chans[ch] === entry) a.chans[ch] = null; };
    a.chans[ch] = entry;
    src.start();
    return ch;
});
EM_JS(void, ws_audio_halt, (int ch), {
    var a = Module['wsAudio'];
    if (!a) return;
    for (var i = 0; i < a.chans.length; ++i) {
        if ((ch < 0 || i === ch) && a.chans[i]) {
            try { a.chans[i].src.stop(); } catch (e) {}
            // Freed at once, without waiting for the ended event, so the next play can take the
            // channel.
            a.chans[i] = null;
        }
    }
});
// A channel's gain lives only as long as its voice, so a volume set on an idle channel is dropped:
// set it after Play.
EM_JS(void, ws_audio_volume, (int ch, float v), {
    var a = Module['wsAudio'];
    if (!a) return;
    if (ch < 0) a.master.gain.value = v;
    else if (a.chans[ch]) a.chans[ch].gain.gain.value = v;
});
// Suspending the context stops its clock, so voices go on from where they were. Resuming waits for
// the page's unlock flag.
EM_JS(void, ws_audio_pause, (int on), {
    var a = Module['wsAudio'];
    if (!a) return;
    a.paused = !!on;
    if (on) a.ctx.suspend();
    else if (Module['wsAudioUnlocked']) a.ctx.resume();
});

namespace ws::mixer {

struct Sound {
    int id;
};

void Preload() {}

bool Open(bool headless, int channels, std::string* why) {
    // A scripted page plays on the virtual clock, faster than sound could follow.
    if (headless) {
        *why = "a scripted page is silent";
        return false;
    }
    if (!ws_audio_open(channels)) {
        *why = "this browser has no Web Audio";
        return false;
    }
    return true;
}

void Close() { ws_audio_close(); }

Sound* Decode(std::string_view bytes, std::string* why) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    // The decoder gives a negative count on failure. One exit serves every refusal, since freeing
    // a null pcm is harmless.
    if (frames <= 0 || !pcm || channels < 1 || channels > 2 || rate < 8000) {
        std::free(pcm);
        *why = "not an OGG Vorbis sound the page can play";
        return nullptr;
    }
    const int id = ws_audio_buffer(pcm, frames, channels, rate);
    // The samples were copied into the browser's buffer, so the decoder's malloc'd block can go.
    // The caller owns the returned Sound and hands it back to Free.
    std::free(pcm);
    return new Sound{id};
}

void Free(Sound* sound) {
    if (!sound) return;
    ws_audio_free(sound->id);
    delete sound;
}

int Play(Sound* sound, bool loop) { return sound ? ws_audio_play(sound->id, loop ? 1 : 0) : -1; }
void Halt(int channel) { ws_audio_halt(channel); }
void SetVolume(int channel, float volume) {
    // A negative channel would reach the master gain in ws_audio_volume, so it is kept out here.
    if (channel >= 0) ws_audio_volume(channel, volume);
}
void SetMasterVolume(float volume) { ws_audio_volume(-1, volume); }
// Only the whole mix pauses here: a voice started while paused waits with the context.
void Pause(int channel) {
    if (channel < 0) ws_audio_pause(1);
}
void Resume(int channel) {
    if (channel < 0) ws_audio_pause(0);
}

}  // namespace ws::mixer
