#include "client/offline/RetiredBotDecisions.h"

#include <algorithm>
#include <vector>

namespace sk {

namespace {

// Main thread only, like the screens. Kept until the process ends: whatever
// is still running then is waited for by the services' own destructors.
std::vector<std::unique_ptr<AsyncBotDecision>>& retired() {
    static std::vector<std::unique_ptr<AsyncBotDecision>> services;
    return services;
}

} // namespace

void retireBotDecision(std::unique_ptr<AsyncBotDecision> service) {
    if (!service) {
        return;
    }
    service->abandon();
    if (service->isRunning()) {
        retired().push_back(std::move(service));
    }
    sweepRetiredBotDecisions();
}

std::size_t sweepRetiredBotDecisions() {
    auto& services = retired();
    services.erase(std::remove_if(services.begin(), services.end(),
                                  [](const std::unique_ptr<AsyncBotDecision>& s) { return !s->isRunning(); }),
                   services.end());
    return services.size();
}

} // namespace sk
