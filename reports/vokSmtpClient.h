#pragma once

// Plain-text e-mail through an SMTP server: the basic conversation (HELO, MAIL FROM, RCPT TO,
// DATA, QUIT) over one TCP connection per message. Each step waits for the server's reply and
// the conversation goes on only while the server takes what it was sent.

#include "framework/vokString.h"
#include "platform/Socket.h"

#include <array>
#include <string>

class vokSmtpClient {
public:
    vokSmtpClient();
    vokSmtpClient(const vokSmtpClient&) = delete;
    vokSmtpClient& operator=(const vokSmtpClient&) = delete;
    ~vokSmtpClient();

    void setAddresses(const vokString& host, const vokString& port, const vokString& account);
    int connect();
    int sendMail(const vokString& from, const vokString& to, const vokString& subject, const vokString& body);

private:
    void disconnect();
    [[nodiscard]] bool sendBytes(const std::string& bytes);

    int m_started { 0 };
    int m_connected { 0 };
    plat::UniqueSocket m_socket;
    vokString m_host;
    vokString m_port;
    vokString m_account;
    std::array<char, 256> m_narrowHost {};
};
