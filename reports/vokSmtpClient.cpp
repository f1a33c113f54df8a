#include "reports/vokSmtpClient.h"

#include "framework/vokApplication.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kDefaultPort = 25;
constexpr int kReplySize = 10000;
// A server that accepts the connection and then stops answering ends the conversation after
// this long instead of holding the program.
constexpr plat::DWORD kReceiveTimeout = 30000;

bool holdsLineBreak(const vokString& text)
{
    for (int i = 0; i < text.length(); ++i) {
        if (text.charAt(i) == u'\r' || text.charAt(i) == u'\n')
            return true;
    }
    return false;
}

// The body as the DATA section carries it: every line ends in CR LF (a line feed alone ends a
// line too, and a carriage return before it is dropped), and a line that begins with a period
// gets one more in front.
vokString transparentBody(const vokString& body)
{
    vokString lines;
    int start = 0;
    for (int i = 0; i <= body.length(); ++i) {
        if (i < body.length() && body.charAt(i) != u'\n')
            continue;
        int end = i;
        if (i < body.length() && end > start && body.charAt(end - 1) == u'\r')
            --end;
        vokString line = body.mid(start, end - start);
        if (line.charAt(0) == u'.')
            lines += u'.';
        lines += line;
        lines += u"\r\n";
        start = i + 1;
    }
    return lines;
}

}

vokSmtpClient::vokSmtpClient()
{
    plat::WSADATA data;
    if (plat::WSAStartup(plat::MAKEWORD(2, 0), &data) == 0)
        m_started = 1;
}

vokSmtpClient::~vokSmtpClient()
{
    disconnect();
    if (m_started)
        (void)plat::WSACleanup();
}

void vokSmtpClient::setAddresses(const vokString& host, const vokString& port, const vokString& account)
{
    m_host = host;
    m_port = port;
    m_account = account;
    std::string narrow = host.toNarrow();
    m_narrowHost.fill(0);
    std::memcpy(m_narrowHost.data(), narrow.data(), std::min(narrow.size(), m_narrowHost.size() - 1));
}

void vokSmtpClient::disconnect()
{
    if (m_socket.valid())
        (void)plat::shutdown(m_socket.get(), plat::SD_BOTH);
    m_socket.reset();
    m_connected = 0;
}

int vokSmtpClient::connect()
{
    if (!m_started)
        return 0;
    disconnect();
    plat::UniqueSocket socket(plat::socket(plat::AF_INET, plat::SOCK_STREAM, 0));
    if (!socket.valid()) {
        vokApplication::showMessage(u"Unable to initialize the windows socket library", u"");
        return 0;
    }
    // A host that does not fit the 255-character copy is refused rather than cut: a shortened
    // name would reach some other server.
    plat::hostent* entry = m_host.length() < static_cast<int>(m_narrowHost.size())
        ? plat::gethostbyname(m_narrowHost.data())
        : nullptr;
    int port = m_port.toInt();
    if (port < 1 || port > 65535)
        port = kDefaultPort;
    bool connected = false;
    if (entry && entry->h_addr_list && entry->h_addr_list[0]) {
        plat::sockaddr_in address;
        address.sin_family = plat::AF_INET;
        address.sin_port = plat::htons(static_cast<std::uint16_t>(port));
        std::memcpy(&address.sin_addr.s_addr, entry->h_addr_list[0], sizeof address.sin_addr.s_addr);
        connected = plat::connect(socket.get(), reinterpret_cast<const plat::sockaddr*>(&address), sizeof address) == 0;
    }
    if (!connected) {
        vokApplication::showMessage(vokString(u"Unable to connect to SMTP host: ") + m_host, u"");
        return 0;
    }
    plat::DWORD timeout = kReceiveTimeout;
    (void)plat::setsockopt(socket.get(), plat::SOL_SOCKET, plat::SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
        sizeof timeout);
    m_socket = std::move(socket);
    m_connected = 1;
    return 1;
}

bool vokSmtpClient::sendText(const vokString& text)
{
    std::string bytes = text.toNarrow();
    std::size_t done = 0;
    while (done < bytes.size()) {
        int sent = plat::send(m_socket.get(), bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

void vokSmtpClient::readReply()
{
    std::string reply(kReplySize, '\0');
    (void)plat::recv(m_socket.get(), reply.data(), kReplySize, 0);
}

int vokSmtpClient::sendMail(const vokString& from, const vokString& to, const vokString& subject, const vokString& body)
{
    if (holdsLineBreak(from) || holdsLineBreak(to) || holdsLineBreak(subject))
        return 0;
    if (!connect())
        return 0;
    const vokString crlf(u"\r\n");
    readReply();
    (void)sendText(vokString(u"HELO ") + m_host + crlf);
    readReply();
    (void)sendText(vokString(u"MAIL FROM: <") + from + u">" + crlf);
    readReply();
    (void)sendText(vokString(u"RCPT TO: <") + to + u">" + crlf);
    readReply();
    (void)sendText(vokString(u"DATA") + crlf);
    readReply();
    vokString message = vokString(u"FROM: ") + from + crlf;
    message += vokString(u"TO: <") + to + u">" + crlf;
    message += vokString(u"DATE: 10 Jan 95 13:24 PST") + crlf;
    message += vokString(u"Subject: ") + subject + crlf;
    message += crlf;
    message += transparentBody(body);
    message += vokString(u".") + crlf;
    (void)sendText(message);
    readReply();
    (void)sendText(vokString(u"QUIT") + crlf);
    readReply();
    disconnect();
    return 1;
}
