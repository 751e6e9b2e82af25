/*
 * Provides a self-signed certificate and its key, reusing the pair in the directory when both
 * files are readable. Otherwise it makes a P-256 key, fills in and signs a certificate, and writes
 * both files. The paths are set even when it fails, with error giving the reason.
 */
#include "DevCertificate.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace accountd {

namespace {

bool exists(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

bool writeKey(EVP_PKEY* key, const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return false;
    }
    // From here the stream owns the descriptor, so fclose closes both; only when fdopen fails is
    // the descriptor closed by hand.
    FILE* f = fdopen(fd, "w");
    bool ok = f && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (f) {
        // Buffered data may reach the disk only at fclose, so its result counts as part of the
        // write.
        ok = (fclose(f) == 0) && ok;
    } else {
        close(fd);
    }
    return ok;
}

bool writeCert(X509* cert, const std::string& path) {
    FILE* f = fopen(path.c_str(), "w");
    if (!f) {
        return false;
    }
    bool ok = PEM_write_X509(f, cert) == 1;
    return (fclose(f) == 0) && ok;
}

void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

}  // namespace

bool ensureDevCertificate(const std::string& dir, std::string& certPath, std::string& keyPath,
                          std::string& error) {
    certPath = dir + "/dev-cert.pem";
    keyPath = dir + "/dev-key.pem";
    // One missing file is enough to remake both, since a key and a certificate from different runs
    // would not match.
    if (exists(certPath) && exists(keyPath)) {
        return true;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
    if (!key || !cert) {
        error = "cannot make a key pair";
        return false;
    }
    // Version numbers count from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(time(nullptr)));
    // Starting an hour in the past tolerates clocks that run slightly behind; the end lies 3650
    // days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3650L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("accountd development"), -1,
                               -1, 0);
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    // Signing comes last because the signature covers every field set above.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        error = "cannot sign the certificate";
        return false;
    }
    if (!writeKey(key.get(), keyPath) || !writeCert(cert.get(), certPath)) {
        error = "cannot write the certificate into " + dir;
        return false;
    }
    return true;
}

}  // namespace accountd
