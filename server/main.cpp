/*
 * Takes the profile service from its command line to a clean stop. The options come first, then
 * signal handling and the descriptor limit, and only then the store, the service and the server,
 * each built on the one before. The main thread then waits for a stop signal while the server
 * answers requests. Bad options exit with 2, a failed start with 1, and help, version or a normal
 * stop with 0.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "server/DemoPlayers.h"
#include "server/ProfileServer.h"
#include "server/ProfileService.h"
#include "server/ServiceLog.h"
#include "server/ServiceOptions.h"
#include "server/UserStore.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = ServiceOptions::Parse(argc, argv, std::getenv(ServiceOptions::kPasswordVariable), error);
    if (!options) {
        std::fprintf(stderr, "bowling-profile-service: %s\n%s", error.c_str(),
                     ServiceOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(ServiceOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("bowling-profile-service " PINFALL_VERSION);
        return 0;
    }

    // Signals are taken by sigwait below; blocking them first keeps them off the request threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it has to be set before anything starts one. A SIGTERM
    // that arrives during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Every open connection is a descriptor: take all the process may have.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        // The soft limit may go up to the hard limit without privileges. If that fails, the
        // service starts with the old limit.
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    ProfileServer::Limits limits;
    limits.maxConnectionsPerAddress = options->connectionsPerAddress;
    limits.trustedProxy = options->trustedProxy;

    if (options->accountPassword.empty()) {
        std::string path;
        // Fills in options->accountPassword, so it must run before the config copies that field
        // below.
        if (!ServiceOptions::LoadOrMakePassword(options->dataDir, options->accountPassword, path, error)) {
            ServiceLog::Error(error);
            return 1;
        }
        ServiceLog::Info("no password given: using the one kept in " + path);
    }
    auto store = UserStore::Open(options->databaseUrl, options->dataDir, limits.threads, error);
    if (!store) {
        ServiceLog::Error(error);
        return 1;
    }
    if (!DemoPlayers::SeedIfEmpty(*store, options->demoPlayers, ProfileService::SystemClock())) {
        ServiceLog::Error("cannot add the demo players");
        return 1;
    }

    ProfileService::Config config;
    config.accountName = options->accountName;
    config.accountPassword = options->accountPassword;
    config.accessLog = options->accessLog;
    ProfileService service(*store, config);
    ProfileServer server(service, limits);
    if (!server.Start(options->listenHost, options->listenPort)) {
        ServiceLog::Error("cannot listen on " + options->listenHost + ":" +
                          std::to_string(options->listenPort));
        return 1;
    }
    // Only the kind of backend is logged, as a PostgreSQL URL can carry a password.
    // UserStore::Open has already refused other URL schemes, so the last case can only be
    // PostgreSQL.
    ServiceLog::Info("serving on " + options->listenHost + ":" + std::to_string(server.port()) + " with " +
                     (options->databaseUrl.empty()                    ? "SQLite in " + options->dataDir
                      : options->databaseUrl.rfind("sqlite:", 0) == 0 ? "SQLite"
                                                                      : "PostgreSQL"));

    int received = 0;
    sigwait(&stopSignals, &received);
    ServiceLog::Info("stopping");
    server.Stop();
    return 0;
}
