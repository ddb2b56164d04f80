/*
 * Makes and checks the agent's TLS identity and reports its certificate fingerprint.
 * EnsureAgentCertificate looks at which of the key and certificate files exist, refuses a
 * certificate without its key, checks an existing key file's type, owner and mode, and then loads
 * or makes the key. It makes the self-signed certificate only when that file is missing, then
 * reads the certificate back from disk for the fingerprint. OpenSSL objects are held in unique_ptr
 * types with deleters, so every early return frees them.
 */
#include "AgentCertificate.h"

#include "TlsStream.h"
#include "support/platform/FileReplace.h"
#include "support/platform/Platform.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace ostero::vigant {

namespace {

using remote::TlsErrorText;

struct TFreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct TFreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct TFreeBio {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using TKey = std::unique_ptr<EVP_PKEY, TFreeKey>;
using TCertificate = std::unique_ptr<X509, TFreeCertificate>;
using TBio = std::unique_ptr<BIO, TFreeBio>;

// Days, turned into seconds for X509_gmtime_adj: 7320 × 86400 = 632,448,000, which still fits a
// 32-bit long.
constexpr long kValidDays = 20 * 366;

// lstat does not follow links, so a symbolic link counts as present even when its target is
// missing.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The key file is the agent's secret: a plain file of the agent's user that nobody else may
// read or change.
bool CheckKeyFile(const std::string& path, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        error = "cannot examine the key file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "the key file " + path + " is not a plain file";
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        error = "the key file " + path + " belongs to another user";
        return false;
    }
    // Group and other bits must all be clear: mode 0640 fails here and is reported as "mode 0640".
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        error = "the key file " + path + " may be read by others (mode " + mode +
                "); make it readable by the agent only (chmod 600)";
        return false;
    }
    return true;
}

TKey LoadKey(const std::string& path, std::string& error) {
    TBio bio(BIO_new_file(path.c_str(), "r"));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (key == nullptr)
        error = "cannot read the key file " + path + ": " + TlsErrorText();
    return TKey(key);
}

// A new P-256 key, written to a file made for it with mode 0600 (never an existing file).
TKey MakeKey(const std::string& path, std::string& error) {
    TKey key(EVP_EC_gen("P-256"));
    if (!key) {
        error = "cannot make a key: " + TlsErrorText();
        return nullptr;
    }
    std::error_code ignored;
    // A failure here is ignored; the open below reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // O_EXCL with O_NOFOLLOW fails on any existing file or link, so an existing key is never
    // overwritten. The umask can only narrow 0600.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot make the key file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    TBio memory(BIO_new(BIO_s_mem()));
    char* pem = nullptr;
    long length = 0;
    // No cipher is given, so the key is written as unencrypted PEM.
    if (memory && PEM_write_bio_PrivateKey(memory.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                           nullptr) == 1)
        length = BIO_get_mem_data(memory.get(), &pem);
    bool written = length > 0;
    // Repeats until every byte is written, retrying after EINTR; a write that returns 0 or fails
    // otherwise stops the loop as a failure.
    for (long done = 0; written && done < length;) {
        const ssize_t put = ::write(fd, pem + done, static_cast<size_t>(length - done));
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        done += put > 0 ? put : 0;
    }
    written = written && ::fsync(fd) == 0;
    // close runs even after a failed write, and a failed close also counts as a failure.
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(path.c_str());
        error = "cannot write the key file " + path;
        return nullptr;
    }
    return key;
}

bool MakeCertificate(EVP_PKEY* key, const std::string& path, std::string& error) {
    TCertificate certificate(X509_new());
    unsigned char serial[16];
    if (!certificate || RAND_bytes(serial, sizeof serial) != 1) {
        error = "cannot make a certificate: " + TlsErrorText();
        return false;
    }
    // With the top bit of the first byte cleared, the 16 bytes read as a positive DER INTEGER.
    serial[0] &= 0x7F; // a positive number
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    ASN1_INTEGER* asn1 = number ? BN_to_ASN1_INTEGER(number, nullptr) : nullptr;
    const std::string name = "Taveric Vigant on " + platform::Platform().ComputerName();
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    // Version 2 means X.509 v3. notBefore is set a day in the past, and the issuer equals the
    // subject, which makes the certificate self-signed. The chain stops at the first failing step.
    const bool made =
        asn1 != nullptr && X509_set_version(certificate.get(), 2) == 1 &&
        X509_set_serialNumber(certificate.get(), asn1) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24L * 3600) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidDays * 24 * 3600) != nullptr &&
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1,
                                   0) == 1 &&
        X509_set_issuer_name(certificate.get(), subject) == 1 &&
        X509_set_pubkey(certificate.get(), key) == 1 &&
        X509_sign(certificate.get(), key, EVP_sha256()) > 0;
    // Both are freed whatever the outcome; they may be null here.
    ASN1_INTEGER_free(asn1);
    BN_free(number);
    if (!made) {
        error = "cannot make a certificate: " + TlsErrorText();
        return false;
    }
    TBio memory(BIO_new(BIO_s_mem()));
    char* pem = nullptr;
    long length = 0;
    if (memory && PEM_write_bio_X509(memory.get(), certificate.get()) == 1)
        length = BIO_get_mem_data(memory.get(), &pem);
    if (length <= 0) {
        error = "cannot write a certificate: " + TlsErrorText();
        return false;
    }
    // The certificate holds no secret, so its file gets mode 0644.
    return platform::ReplaceFileContents(path, std::string_view(pem, static_cast<size_t>(length)),
                                         error, 0644);
}

std::string FingerprintOf(const std::string& path, std::string& error) {
    TBio bio(BIO_new_file(path.c_str(), "r"));
    TCertificate certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)
                                 : nullptr);
    unsigned char* der = nullptr;
    // i2d_X509 allocates `der` itself, and the fingerprint is taken over these DER bytes.
    const int length = certificate ? i2d_X509(certificate.get(), &der) : -1;
    if (length <= 0) {
        error = "cannot read the certificate " + path + ": " + TlsErrorText();
        return {};
    }
    const std::string fingerprint = remote::CertificateFingerprint(
        std::string_view(reinterpret_cast<const char*>(der), static_cast<size_t>(length)));
    OPENSSL_free(der);
    return fingerprint;
}

} // namespace

bool EnsureAgentCertificate(const std::string& keyFile, const std::string& certificateFile,
                            std::string& fingerprint, std::string& error) {
    const bool haveKey = Exists(keyFile);
    const bool haveCertificate = Exists(certificateFile);
    // A certificate without its key is refused, a key without a certificate gets a new
    // certificate, neither gets a new pair, and both are only checked.
    if (haveCertificate && !haveKey) {
        // A new key would need a new certificate, which every viewer would refuse.
        error = "the certificate " + certificateFile + " lies there without its key " + keyFile +
                "; remove the certificate to have a new pair made (viewers must then forget "
                "the old fingerprint)";
        return false;
    }
    TKey key;
    if (haveKey) {
        if (!CheckKeyFile(keyFile, error))
            return false;
        // The key is loaded only when a certificate must be made from it; when both files exist,
        // only the key file's ownership and mode are checked.
        if (!haveCertificate && !(key = LoadKey(keyFile, error)))
            return false;
    } else if (!(key = MakeKey(keyFile, error))) {
        return false;
    }
    if (!haveCertificate && !MakeCertificate(key.get(), certificateFile, error))
        return false;
    // The fingerprint is always read back from the file, so an existing certificate is also
    // checked for readability. An empty result means failure, with `error` set.
    fingerprint = FingerprintOf(certificateFile, error);
    return !fingerprint.empty();
}

} // namespace ostero::vigant
