// The busiest salon frame in the browser: frames of the salon with its hair, against the same
// frame with the hair switched off (the baseline of the same run). bench/web/bench-web.js reads
// the figures from the page and sets them beside the desktop's.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "bench/SalonFrame.h"

namespace {

double MsPerFrame(bool hair, int frames) {
    ws::bench::SalonFrame s("/assets", true, hair);
    const double t0 = emscripten_get_now();
    for (int i = 0; i < frames; ++i) s.Frame();
    return (emscripten_get_now() - t0) / frames;
}

}  // namespace

int main() {
    const int frames = 300;
    const double hair = MsPerFrame(true, frames);
    const double bare = MsPerFrame(false, frames);
    char json[200];
    std::snprintf(json, sizeof json, "{\"frames\":%d,\"salon_ms\":%.4f,\"salon_nohair_ms\":%.4f}", frames, hair, bare);
    EM_ASM({ Module['onBenchDone'](UTF8ToString($0)); }, json);
    return 0;
}
