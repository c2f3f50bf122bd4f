// Throw-away certificates for TLS tests, made per run with the openssl program in a folder of the test: a CA with a
// server certificate for 127.0.0.1 it signed (the CA also in DER form), a self-signed server certificate, a second
// CA that signed nothing the server uses, and a client identity (PKCS#12, pass phrase "p12 pass") signed by a
// client CA.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace corelline::test {

struct TestCertificates {
    explicit TestCertificates(const std::filesystem::path& folder) : dir(folder.string()) {
        const std::string script =
            "set -e; cd '" + dir + "'; "
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=test CA' -keyout ca.key -out ca.crt; "
            "openssl x509 -in ca.crt -outform DER -out ca.der; "
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=other CA' -keyout other.key -out other.crt; "
            "openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout server.key -out server.csr; "
            "printf 'subjectAltName = IP:127.0.0.1\\n' > san.ext; "
            "openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext "
            "-out server.crt; "
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=127.0.0.1' -addext "
            "'subjectAltName = IP:127.0.0.1' -keyout self.key -out self.crt; "
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=client CA' -keyout client-ca.key "
            "-out client-ca.crt; "
            "openssl req -newkey rsa:2048 -nodes -subj '/CN=client' -keyout client.key -out client.csr; "
            "openssl x509 -req -in client.csr -CA client-ca.crt -CAkey client-ca.key -CAcreateserial -days 2 "
            "-out client.crt; "
            "openssl pkcs12 -export -in client.crt -inkey client.key -passout 'pass:p12 pass' -out client.p12";
        if (std::system(("( " + script + " ) >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("cannot make the test certificates with openssl");
    }
    std::string path(const char* name) const { return dir + "/" + name; }

    std::string dir;
};

}  // namespace corelline::test
