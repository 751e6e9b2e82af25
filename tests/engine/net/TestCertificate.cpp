/*
 * Builds a throwaway P-256 key and a self-signed certificate with OpenSSL and writes both as PEM
 * files. The order matters: the subject is set before it is copied as issuer, and signing comes
 * after every field and extension because the signature covers them.
 */
#include "TestCertificate.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the local extension is freed here; -1 appends it at the end.
void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) {
        throw std::runtime_error("bad certificate extension");
    }
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

template <typename Write>
void writePem(const std::string& path, Write write) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || !write(f)) {
        throw std::runtime_error("cannot write " + path);
    }
    std::fclose(f);
}

}  // namespace

TestCertificate TestCertificate::make(const std::string& dir, const std::string& name,
                                      const std::string& host) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Version numbers count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until a day ahead, so a small clock difference does no harm.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, subject);
    unsigned char ip[16];
    const bool isIp = inet_pton(AF_INET, host.c_str(), ip) == 1;
    addExtension(cert, NID_subject_alt_name, ((isIp ? "IP:" : "DNS:") + host).c_str());
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    X509_sign(cert, key, EVP_sha256());

    TestCertificate out{dir + name + ".crt", dir + name + ".key"};
    writePem(out.certFile, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
    writePem(out.keyFile, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}
