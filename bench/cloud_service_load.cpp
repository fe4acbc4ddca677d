// Load driver for the cloud backends: 64 clients (by default) each signed in as its own
// parent, reading or merging its own account node as fast as answers come, for a bounded
// time and count. Prints operations per second and p50/p99 latency.
//   cloud_service_load --cloud DIR|URL[,URL...] [--clients N] [--seconds S] [--op read|merge]
// Several service addresses spread the clients over the instances (round robin), each client
// calling the service straight. On a cloud folder each client is an app of its own on that
// folder, its calls going through the app's worker as the app's screens make them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/cloud_all.h"
#include "platform/cloud/http_backend.h"
#include "platform/cloud/rules.h"
#include "platform/engine/log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Empty parts are dropped: "a,,b" gives a and b, and an empty string gives an empty list, which
// main answers with the usage text.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string cloudArg, op = "read";
    int clients = 64;
    double seconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--cloud")
            cloudArg = argv[i + 1];
        else if (a == "--clients")
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 1024);
        else if (a == "--seconds")
            seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 120.0);
        else if (a == "--op")
            op = argv[i + 1];
    }
    auto targets = Split(cloudArg);
    if (targets.empty() || (op != "read" && op != "merge")) {
        std::fprintf(stderr,
                     "usage: cloud_service_load --cloud DIR|URL[,URL...] [--clients N] "
                     "[--seconds S] [--op read|merge]\n");
        return 2;
    }
    engine::Debug::SetStderrEnabled(false);
    const bool onService = cloud::IsServiceAddress(targets[0]);
    const std::string run =
        std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    auto email = [&](int c) { return "load" + std::to_string(c) + "-" + run + "@bench.example"; };
    auto node = [&](int c) { return "AccountsData/" + cloud::AccountIdFromIdentity(email(c)); };
    // One call of client c: a read of its node, or a merge of the round's number into it.
    std::vector<std::function<bool(int round)>> calls(clients);
    std::vector<std::shared_ptr<cloud::App>> apps(clients);
    std::vector<std::shared_ptr<cloud::HttpBackend>> services(clients);
    std::vector<std::string> sessions(clients);
    // Sign-ups, a few at a time (password hashing takes memory).
    std::atomic<int> next{0}, failed{0};
    std::vector<std::thread> signers;
    for (int w = 0; w < 4; ++w)
        signers.emplace_back([&] {
            for (int c; (c = next++) < clients;) {
                if (!onService) {
                    cloud::CloudOptions o;
                    o.folder = targets[0];
                    apps[c] = cloud::App::Create(o);
                    auto t = apps[c]->auth().CreateUserWithEmailAndPasswordAsync(email(c),
                                                                                 "secret-pass");
                    if (!t.Wait(60) || !t.IsCompletedSuccessfully()) ++failed;
                    continue;
                }
                services[c] = std::make_shared<cloud::HttpBackend>(targets[c % targets.size()]);
                auto out = services[c]->CreateUser(email(c), "secret-pass");
                if (out.ok())
                    sessions[c] = out.value->sessionToken;
                else
                    ++failed;
            }
        });
    for (auto& t : signers) t.join();
    if (failed) return std::fprintf(stderr, "%d sign-ups failed\n", failed.load()), 1;
    for (int c = 0; c < clients; ++c) {
        if (!onService) {
            auto ref = apps[c]->database().GetReference(node(c));
            ref.UpdateChildrenAsync({{"parentName", "Load"}}).Wait(60);
            calls[c] = [ref, op](int round) {
                if (op == "read") {
                    auto t = ref.GetValueAsync();
                    return t.Wait(60) && t.IsCompletedSuccessfully();
                }
                auto t = ref.UpdateChildrenAsync({{"n", round}});
                return t.Wait(60) && t.IsCompletedSuccessfully();
            };
            continue;
        }
        auto& b = *services[c];
        b.Update(sessions[c], node(c), {{"parentName", "Load"}});
        calls[c] = [&b, session = sessions[c], path = node(c), op](int round) {
            return op == "read" ? b.Read(session, path).ok()
                                : b.Update(session, path, {{"n", round}}).ok();
        };
    }

    std::vector<std::vector<double>> latencies(clients);
    std::atomic<int> errors{0};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> workers;
    for (int c = 0; c < clients; ++c)
        workers.emplace_back([&, c] {
            for (int i = 0; i < 200000 && Clock::now() < end; ++i) {
                auto t0 = Clock::now();
                if (!calls[c](i)) ++errors;
                latencies[c].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            }
        });
    auto start = Clock::now();
    for (auto& t : workers) t.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    auto pct = [&](double p) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(p * all.size()))];
    };
    std::printf("%s %s clients=%d targets=%zu ops=%zu errors=%d %.0f/s p50=%.0fus p99=%.0fus\n",
                op.c_str(), onService ? "service" : "embedded (app)", clients, targets.size(),
                all.size(), errors.load(), all.size() / elapsed, pct(0.50), pct(0.99));
    return errors ? 1 : 0;
}
