// A name server that never answers, for measuring and testing quits without touching
// the network: loaded with LD_PRELOAD, it replaces the C library's name look-ups with
// ones that block. BIBBLES_RESOLVER_DELAY_MS makes every look-up take that long and then
// fail; without it they never return.
#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

void Stall() {
    const char* delay = std::getenv("BIBBLES_RESOLVER_DELAY_MS");
    if (delay != nullptr && *delay != '\0') {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(delay)));
        return;
    }
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

extern "C" {

int getaddrinfo(const char*, const char*, const struct addrinfo*, struct addrinfo** result) {
    Stall();
    if (result != nullptr) *result = nullptr;
    return EAI_AGAIN;
}

struct hostent* gethostbyname(const char*) {
    Stall();
    h_errno = TRY_AGAIN;
    return nullptr;
}

int gethostbyname_r(const char*, struct hostent*, char*, size_t, struct hostent** result, int* error) {
    Stall();
    *result = nullptr;
    *error = TRY_AGAIN;
    return EAI_AGAIN;
}

}
