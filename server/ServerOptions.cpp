/*
 * Turns command-line flags and an optional config file into one ServerOptions. parse() first
 * collects the flags, then lets readConfigFile() apply the file, and applies the flags last so
 * that they override it. Both sources go through apply(), which maps a name to its member and
 * checks the value, so a setting behaves the same wherever it was given. Failures return false
 * with a message in `error`; the options may by then be partly changed and should not be used.
 */
#include "ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <vector>

namespace accountd {

namespace {

// Accepts a whole decimal number within lo to hi and leaves `out` alone otherwise. from_chars
// stops at the first foreign character, so "8443x" fails the end check; "70000" parses but exceeds
// a port's upper bound of 65535. A number too large for int is reported through `ec`.
bool toInt(const std::string& text, int lo, int hi, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

// Carriage returns count as blanks, so config files with Windows line endings read the same. A
// string of blanks alone becomes empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// scheme://host[:port] and nothing else: an origin as a browser sends it, never a wildcard.
bool validOrigin(const std::string& origin) {
    size_t scheme = origin.find("://");
    // compare() covers the whole text before "://", so "httpsx" or an empty scheme is refused. The
    // match is case-sensitive.
    if (scheme == std::string::npos ||
        (origin.compare(0, scheme, "https") != 0 && origin.compare(0, scheme, "http") != 0)) {
        return false;
    }
    std::string rest = origin.substr(scheme + 3);
    if (rest.empty()) {
        return false;
    }
    // Slashes, '*' and '@' are not in the set, so a trailing slash, a path, a wildcard or user
    // information is refused. Brackets and colons are there for IPv6 hosts and ports.
    for (char c : rest) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
                  c == '[' || c == ']';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* ServerOptions::help() {
    // The defaults quoted in this text are typed by hand; changing an initialiser in ServerOptions
    // means changing its line here too.
    return "accountd: the arcshot account service (HTTPS)\n"
           "usage: accountd [flags]\n"
           "  --port P            port to listen on (default 8443; 0 picks a free one)\n"
           "  --bind ADDR         address to bind (default 127.0.0.1, loopback only)\n"
           "  --data-dir DIR      where the SQLite file and a development certificate live\n"
           "                      (default ./accountd-data)\n"
           "  --db URL            storage: a SQLite file path, or postgres://... to share one\n"
           "                      player base between several accountd processes\n"
           "  --cert FILE         certificate chain (PEM)\n"
           "  --key FILE          private key (PEM)\n"
           "  --dev-cert          make (once) and use a self-signed certificate in the data dir\n"
           "  --threads N         workers for requests: password hashing and storage (default 8;\n"
           "                      connections are served apart from them, however many)\n"
           "  --connections-per-address N  open connections one client address may hold\n"
           "                      (default 256)\n"
           "  --connections N     open connections in all (default 4096)\n"
           "  --attempts-per-minute N  password checks (login, upload) and registrations per\n"
           "                      client address, and password checks per account (default 30;\n"
           "                      0 turns the limit off). Kept in the store: every accountd on\n"
           "                      one database draws on the same allowance. The password an\n"
           "                      account's owner last logged in with is not counted, so guesses\n"
           "                      at an account never lock its owner out\n"
           "  --remember-key FILE key that recognises an owner's last good password (default\n"
           "                      DIR/remember.key, made when missing); give every accountd on\n"
           "                      one database the same file\n"
           "  --allow-origin O    let the scripts of the web page at origin O "
           "(scheme://host[:port])\n"
           "                      call the service from a browser (default: none)\n"
           "  --hash-cost C       Argon2id cost: min, interactive (default) or moderate\n"
           "  --proxy-from A[,B]  load balancers at these addresses pass TLS through and begin "
           "each\n"
           "                      connection with a PROXY protocol v1 line naming the client,\n"
           "                      whose address the limits then count (off by default)\n"
           "  --drain-seconds N   on SIGTERM or SIGINT: stop accepting, answer the requests under\n"
           "                      way for at most N seconds, close the store, exit 0 (default 10)\n"
           "  --config FILE       read settings from FILE (lines: name = value, names as above\n"
           "                      without dashes; flags given on the command line win)\n"
           "  --help              this text\n";
}

bool ServerOptions::usesPostgres() const {
    // rfind with position 0 can match only at the start, so this is a prefix test. Anything else
    // in `db` is not treated as PostgreSQL.
    return db.rfind("postgres://", 0) == 0 || db.rfind("postgresql://", 0) == 0;
}

// Applies one setting, overwriting any earlier value, which is what gives the last source
// precedence. Some members are assigned before the check, so a false return does not mean that
// nothing changed.
bool ServerOptions::apply(const std::string& name, const std::string& value, std::string& error) {
    bool ok = true;
    if (name == "port") {
        ok = toInt(value, 0, 65535, port);
    } else if (name == "bind") {
        bind = value;
    } else if (name == "data-dir") {
        dataDir = value;
    } else if (name == "db") {
        db = value;
    } else if (name == "cert") {
        cert = value;
    } else if (name == "key") {
        key = value;
    } else if (name == "remember-key") {
        rememberKey = value;
    } else if (name == "dev-cert") {
        // An empty value counts as yes, so a bare "dev-cert" line in the config file turns it on.
        // Words other than those listed turn it off without an error.
        devCert = value.empty() || value == "true" || value == "1" || value == "yes";
    } else if (name == "threads") {
        ok = toInt(value, 1, 256, threads);
    } else if (name == "connections-per-address") {
        ok = toInt(value, 1, 1000000, connectionsPerAddress);
    } else if (name == "connections") {
        ok = toInt(value, 1, 1000000, connections);
    } else if (name == "attempts-per-minute") {
        ok = toInt(value, 0, 1000000, attemptsPerMinute);
    } else if (name == "proxy-from") {
        // The list replaces the earlier one, so proxies given as a flag are not added to those
        // from the file.
        proxies.clear();
        // The bound is <= so that an empty last item is noticed. For "a," the first pass ends with
        // at = 2, equal to the size; the second finds an empty address and the value is refused.
        // An empty value is refused the same way.
        for (size_t at = 0; at <= value.size();) {
            size_t comma = std::min(value.find(',', at), value.size());
            std::string address = trim(value.substr(at, comma - at));
            ok = ok && !address.empty();
            proxies.push_back(address);
            at = comma + 1;
        }
    } else if (name == "drain-seconds") {
        ok = toInt(value, 0, 3600, drainSeconds);
    } else if (name == "allow-origin") {
        allowOrigin = value;
        // An empty origin fails too, so the setting can be left out but not given as blank.
        ok = validOrigin(value);
    } else if (name == "hash-cost") {
        ok = PasswordHasher::parseCost(value, hashCost);
    } else {
        error = "unknown setting '" + name + "'";
        return false;
    }
    if (!ok) {
        error = "bad value for " + name + ": '" + value + "'";
    }
    return ok;
}

bool ServerOptions::readConfigFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trim(line);
        // '#' starts a comment only as the first non-blank character; later in a line it belongs
        // to the value.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Only the first '=' splits the line, so a database URL with '=' in its query stays whole.
        // Without any '=', the line is all name and the value is empty.
        size_t eq = line.find('=');
        std::string name = trim(line.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        if (!apply(name, value, error)) {
            // Prefixes the place, as in "FILE:3: bad value for port: 'x'".
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

// Returns false both for errors and for a help request; an empty `error` tells the caller it was
// help.
bool ServerOptions::parse(int argc, char** argv, std::string& error) {
    std::vector<std::pair<std::string, std::string>> flags;
    std::string config;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            error.clear();
            return false;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        std::string name = arg.substr(2);
        // The one setting flag that takes no value, so the next argument must not be consumed.
        if (name == "dev-cert") {
            flags.emplace_back(name, "true");
            continue;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        std::string value = argv[++i];
        if (name == "config") {
            // A repeated --config replaces the earlier path, so one file is read. Inside a file,
            // "config" is an unknown setting to apply(), so files cannot include others.
            config = value;
        } else {
            flags.emplace_back(name, value);
        }
    }
    if (!config.empty() && !readConfigFile(config, error)) {
        return false;
    }
    // Applied in the order given, so the last of a repeated flag wins.
    for (const auto& [name, value] : flags) {
        if (!apply(name, value, error)) {
            return false;
        }
    }
    // Checked only now because the certificate and the key may come from different sources, one
    // from the file and the other from a flag.
    if (!devCert && (cert.empty() || key.empty())) {
        error = "give --cert and --key, or --dev-cert for a local self-signed pair";
        return false;
    }
    return true;
}

}  // namespace accountd
