// The Secret Service backend of CredentialStore, over libsecret.
#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "platform/CredentialStore.h"

namespace ax {

namespace {

// Limits the wait for the bus's reply in nameHasOwner; the later libsecret calls do not use it.
constexpr int kProbeTimeoutMs = 500;

// The store, lookup and clear calls share this one schema, since items are matched by its name and
// the "key" attribute. Changing either would leave stored secrets unfound. The null name ends the
// attribute list.
const SecretSchema* schema() {
    static const SecretSchema value = {
        "org.arcshot.Credential",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &value;
}

// Errors carry no secret, but keep the message short and about the service only.
void logError(const char* what, GError* error) {
    log("credentials: %s failed: %s", what, error ? error->message : "unknown error");
    g_clear_error(&error);
}

// A non-empty address is enough; otherwise a socket named "bus" in the runtime directory must
// exist. This needs no connection, so a machine without a session bus is ruled out cheaply.
bool sessionBusConfigured() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 &&
           S_ISSOCK(info.st_mode);
}

// The question goes to the bus itself, not to the named service, so asking does not start that
// service. An error or a time-out counts as "no owner".
bool nameHasOwner(GDBusConnection* bus, const char* name) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        kProbeTimeoutMs, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// An unlocked default collection: storing there never needs a prompt.
bool defaultCollectionUnlocked() {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        g_clear_error(&error);
        return false;
    }
    // The result can be null without an error when no collection has the default alias;
    // g_clear_error accepts the null error in that case.
    SecretCollection* collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    g_object_unref(service);
    if (!collection) {
        g_clear_error(&error);
        return false;
    }
    const bool unlocked = !secret_collection_get_locked(collection);
    g_object_unref(collection);
    return unlocked;
}

}  // namespace

// The checks run from cheapest to dearest: environment, bus connection, name owner, then
// collection. The first failure ends the probe, and chooseBackend falls back to the file.
bool CredentialStore::secretServiceAnswers() {
    if (!sessionBusConfigured()) {
        return false;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // Only a keyring that already runs: activating one could start a daemon that prompts.
    const bool running = nameHasOwner(bus, "org.freedesktop.secrets");
    g_object_unref(bus);
    // The short circuit matters: libsecret is contacted only once the service is known to be
    // running.
    return running && defaultCollectionUnlocked();
}

bool CredentialStore::keyringStore(const std::string& key, const std::string& secret) {
    GError* error = nullptr;
    // The label is for people browsing their keyring; look-ups use the "key" attribute instead.
    const std::string label = "arcshot: " + key;
    // The attributes are name and value pairs ended by a null. Storing again under the same key
    // updates the existing item.
    const gboolean ok =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   secret.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
    if (!ok) {
        logError("storing a secret", error);
    }
    return ok;
}

std::optional<std::string> CredentialStore::keyringRead(const std::string& key) {
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    // A null secret alone may just mean that nothing is stored, so the error is tested first. Both
    // cases give nullopt, after which CredentialStore::read tries the file.
    if (error) {
        logError("reading a secret", error);
        return std::nullopt;
    }
    if (!secret) {
        return std::nullopt;
    }
    std::string value(secret);
    secret_password_free(secret);  // wipes the copy libsecret made
    return value;
}

bool CredentialStore::keyringRemove(const std::string& key) {
    GError* error = nullptr;
    // The call also returns false when nothing matched, so only the error decides. Removing an
    // absent key therefore succeeds.
    secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) {
        logError("removing a secret", error);
        return false;
    }
    return true;
}

}  // namespace ax
