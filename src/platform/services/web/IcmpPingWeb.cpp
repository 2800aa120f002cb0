#include <arpa/inet.h>
#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/services/Ping.h"

// Whether the browser believes it is online; a worker can ask too.
EM_JS(int, ws_online, (), { return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });

namespace ws {

// A page cannot send echo requests. The machine's own loopback always answers; for any other
// address the browser's online flag stands in for the reply, and no packet is sent.
void IcmpPing::Run(int) {
    in_addr a{};
    if (::inet_pton(AF_INET, ip().c_str(), &a) != 1) {
        Log::Error("Ping: \"" + ip() + "\" is not an IPv4 address");
        return;
    }
    const bool loopback = (ntohl(a.s_addr) >> 24) == 127;
    if (!loopback && !ws_online()) return;
    Finish(1);
}

}  // namespace ws
