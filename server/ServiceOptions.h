#pragma once
#include <optional>
#include <string>

// The service's command line. The account password is read from a file or from the environment,
// never from the command line, where every user of the machine could read it.
struct ServiceOptions {
    // Reads the password kept in `dataDir`/password, or makes a random one there (readable by the
    // owner only) on first start. Returns false, with `error` set, when neither works.
    static bool LoadOrMakePassword(const std::string& dataDir, std::string& password, std::string& path,
                                   std::string& error);

    static constexpr const char* kPasswordVariable = "PINFALL_SERVICE_PASSWORD";
    static constexpr int kMaxDemoPlayers = 100000;
    static constexpr int kMaxConnectionsPerAddress = 100000;

    std::string listenHost = "127.0.0.1";
    int listenPort = 8480;
    std::string databaseUrl;  // empty: SQLite in dataDir
    std::string dataDir;
    std::string accountName = "Strikewell";
    std::string accountPassword;  // empty: the one kept in the data folder (made on first start)
    int demoPlayers = 0;
    int connectionsPerAddress = 32;  // 0: no cap
    std::string trustedProxy;        // a reverse proxy's address; empty: none
    bool accessLog = false;
    bool help = false;
    bool version = false;

    // Nothing, with `error` set, when the command line is wrong or no password is given.
    // `environmentPassword` is the variable's value, or null when it is unset.
    static std::optional<ServiceOptions> Parse(int argc, const char* const* argv,
                                               const char* environmentPassword, std::string& error);
    static std::string Usage();
    // $XDG_DATA_HOME/pinfall-profile-service, else ~/.local/share/pinfall-profile-service.
    static std::string DefaultDataDir();
};
