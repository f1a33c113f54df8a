/*
 * Checks the SMTP client against a small server on the loopback that records what is said to it. A
 * test chooses the server's replies, sends mail with sendMail and then compares the commands and
 * the message data with the exact bytes expected. Each mail uses its own connection, which becomes
 * one Session once the conversation is over. The server runs its handler apart from the test, so a
 * test must collect results through sessions, which waits for them and takes the lock. Hosts that
 * cannot be reached are checked through scripted message boxes instead.
 */
#include "reports/vokSmtpClient.h"

#include "platform/MessageBox.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace {

using testing_support::LoopbackConnection;

// One finished connection. Commands keep their CR LF, and data holds the message lines as they
// came over the wire, with doubled periods still doubled and without the closing period line.
struct Session {
    // Set if the client sent something while a reply was still incomplete.
    bool spokeTooEarly { false };
    std::vector<std::string> commands;
    std::string data;
    bool closedAfterQuit { false };
};

// What the server answers at each step; a reply may come in pieces, sent one after the other
// with a pause, and the client must not speak before the last piece. The default is a server that
// takes everything.
struct Replies {
    std::vector<std::string> greeting { "220 loopback SMTP\r\n" };
    std::vector<std::string> hello { "250 hello\r\n" };
    std::vector<std::string> sender { "250 ok\r\n" };
    std::vector<std::string> recipient { "250 ok\r\n" };
    std::vector<std::string> data { "354 end with <CR><LF>.<CR><LF>\r\n" };
    std::vector<std::string> message { "250 queued\r\n" };
};

// An SMTP server that keeps the conversation of every connection.
class SmtpServer {
public:
    explicit SmtpServer(Replies replies = {}, std::uint16_t port = 0)
        : m_replies(std::move(replies))
        , m_server([this](LoopbackConnection& connection) { serve(connection); }, port)
    {
    }

    std::uint16_t port() const { return m_server.port(); }
    vokString portText() const { return vokString(static_cast<int>(port())); }
    int connections() const { return m_server.connections(); }

    // Waits until count conversations are over and returns a copy, so the caller reads it without
    // the lock. A wait that fails does not stop the test here, which is why callers check the size
    // before they index.
    std::vector<Session> sessions(int count)
    {
        EXPECT_TRUE(m_server.waitForSessions(count));
        std::lock_guard lock(m_mutex);
        return m_sessions;
    }

private:
    static void reply(LoopbackConnection& connection, Session& session, const std::vector<std::string>& pieces)
    {
        for (const std::string& piece : pieces) {
            // Before each piece the client gets 50 ms in which it must stay silent. The command
            // being answered has already been read, so input found now was sent too early.
            if (connection.hasInput(std::chrono::milliseconds(50)))
                session.spokeTooEarly = true;
            connection.send(piece);
        }
    }

    void serve(LoopbackConnection& connection)
    {
        Session session;
        reply(connection, session, m_replies.greeting);
        for (;;) {
            // A blank line would arrive as "\r\n", so an empty string means that there is nothing
            // more to read and the session ends without QUIT.
            std::string line = connection.receiveLine();
            if (line.empty())
                break;
            session.commands.push_back(line);
            if (line.starts_with("HELO ")) {
                reply(connection, session, m_replies.hello);
            } else if (line.starts_with("MAIL FROM:")) {
                reply(connection, session, m_replies.sender);
            } else if (line.starts_with("RCPT TO:")) {
                reply(connection, session, m_replies.recipient);
            } else if (line == "DATA\r\n") {
                reply(connection, session, m_replies.data);
                // After a refusal the server goes on reading commands. A client that sent its
                // message all the same would have those lines recorded as commands, where the
                // refusal test would see them.
                if (!m_replies.data.front().starts_with("354"))
                    continue;
                for (std::string dataLine = connection.receiveLine(); !dataLine.empty() && dataLine != ".\r\n";
                     dataLine = connection.receiveLine())
                    session.data += dataLine;
                reply(connection, session, m_replies.message);
            } else if (line == "QUIT\r\n") {
                connection.send("221 bye\r\n");
                // Looked at only after the 221 reply, so it tells whether the client closes the
                // connection once it has said QUIT.
                session.closedAfterQuit = connection.peerClosed();
                break;
            } else {
                connection.send("500 what\r\n");
            }
        }
        // The session is built without the lock and stored when complete, so a test cannot see
        // half a conversation.
        std::lock_guard lock(m_mutex);
        m_sessions.push_back(std::move(session));
    }

    Replies m_replies;
    std::mutex m_mutex;
    std::vector<Session> m_sessions;
    // Must stay the last member. Its handler uses the replies, the mutex and the sessions, so they
    // have to exist before it starts and to outlive it.
    testing_support::LoopbackServer m_server;
};

// The header lines exactly as the client writes them: the sender stands without angle brackets,
// the recipient with them, and the date is a fixed text. The empty line at the end divides the
// header from the body.
std::string header(const std::string& from, const std::string& to, const std::string& subject)
{
    return "FROM: " + from + "\r\nTO: <" + to + ">\r\nDATE: 10 Jan 95 13:24 PST\r\nSubject: " + subject + "\r\n\r\n";
}

}

TEST(vokSmtpClientTest, OneMessageIsTheBasicConversation)
{
    SmtpServer server;
    ASSERT_NE(server.port(), 0);
    vokSmtpClient client;
    client.setAddresses(u"127.0.0.1", server.portText(), u"shop@example.com");
    ASSERT_EQ(client.sendMail(u"shop@example.com", u"ann@example.com", u"Spring sale", u"Hello Ann,\r\nsee you."), 1);
    auto sessions = server.sessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    const Session& session = sessions[0];
    EXPECT_FALSE(session.spokeTooEarly);
    // HELO carries the host passed to setAddresses, here the address of the server itself.
    EXPECT_EQ(session.commands,
        (std::vector<std::string> { "HELO 127.0.0.1\r\n", "MAIL FROM: <shop@example.com>\r\n",
            "RCPT TO: <ann@example.com>\r\n", "DATA\r\n", "QUIT\r\n" }));
    EXPECT_EQ(session.data, header("shop@example.com", "ann@example.com", "Spring sale") + "Hello Ann,\r\nsee you.\r\n");
    EXPECT_TRUE(session.closedAfterQuit);
}

TEST(vokSmtpClientTest, BodyLinesEndInCrLfAndLeadingPeriodsAreDoubled)
{
    // A line holding a single period would end the message early, so a period at a line start is
    // sent twice; one inside a line, as in "mid.dle", stays single. CR, LF and CR LF each count as
    // one line end and go out as CR LF. Another CR LF follows the body even if it already ends in
    // one, so "x\r\n" gives "x\r\n\r\n". In the last case the low bytes of U+010A, U+010D and
    // U+012E are LF, CR and a period, but each character becomes a question mark and starts no
    // line.
    struct Case {
        const char* name;
        const char16_t* body;
        std::string sent;
    } const cases[] = {
        { "one line", u"Hi", "Hi\r\n" },
        { "a single period as second line", u"Hi\r\n.\r\nBye", "Hi\r\n..\r\nBye\r\n" },
        { "periods at line starts only", u".first\r\nmid.dle\r\n..two", "..first\r\nmid.dle\r\n...two\r\n" },
        { "line feeds alone", u"a\n.\nb", "a\r\n..\r\nb\r\n" },
        { "a closing line end", u"x\r\n", "x\r\n\r\n" },
        { "empty", u"", "\r\n" },
        { "carriage returns alone", u"a\r.\rb", "a\r\n..\r\nb\r\n" },
        { "characters beyond 8 bits", u"a\u010A.\u010D\u010Ab\u012E", "a?.??b?\r\n" },
    };
    SmtpServer server;
    vokSmtpClient client;
    client.setAddresses(u"localhost", server.portText(), u"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", c.body), 1);
    }
    auto sessions = server.sessions(static_cast<int>(std::size(cases)));
    ASSERT_EQ(sessions.size(), std::size(cases)) << "one connection a message";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(sessions[i].data, header("a@b.c", "d@e.f", "S") + cases[i].sent);
        EXPECT_EQ(sessions[i].commands.front(), "HELO localhost\r\n");
    }
}

TEST(vokSmtpClientTest, MultiLineRepliesInPiecesAreWaitedForWhole)
{
    Replies replies;
    // A hyphen after the code means that more lines follow, a space marks the last one. The first
    // piece ends right after "220-", in the middle of a line, and the message reply is cut inside
    // its code: "25" and then "0 queued". A client that took each read for a whole reply would
    // speak too early or see a wrong code.
    replies.greeting = { "220-loopback SMTP\r\n220-", "second line\r\n", "220 ready\r\n" };
    replies.hello = { "250-hello\r\n", "250 HELP\r\n" };
    replies.message = { "25", "0 queued\r\n" };
    SmtpServer server(replies);
    vokSmtpClient client;
    client.setAddresses(u"127.0.0.1", server.portText(), u"");
    EXPECT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", u"B"), 1);
    auto sessions = server.sessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_FALSE(sessions[0].spokeTooEarly);
    EXPECT_EQ(sessions[0].commands,
        (std::vector<std::string> { "HELO 127.0.0.1\r\n", "MAIL FROM: <a@b.c>\r\n", "RCPT TO: <d@e.f>\r\n", "DATA\r\n",
            "QUIT\r\n" }));
    EXPECT_EQ(sessions[0].data, header("a@b.c", "d@e.f", "S") + "B\r\n");
}

TEST(vokSmtpClientTest, ARefusalOrABadReplyEndsTheConversationWithQuitAndAnswersZero)
{
    struct Case {
        const char* name;
        Replies replies;
        std::vector<std::string> commands;
        bool dataSent;
    };
    const std::string hello = "HELO 127.0.0.1\r\n";
    const std::string mail = "MAIL FROM: <x@y.z>\r\n";
    const std::string rcpt = "RCPT TO: <nobody@y.z>\r\n";
    const std::string quit = "QUIT\r\n";
    // Each case starts from replies that accept everything and changes one step. The commands
    // expected are those up to the refused step, followed by QUIT; a refused greeting leaves QUIT
    // alone, without HELO.
    std::vector<Case> cases(6);
    cases[0] = { "greeting refused", {}, { quit }, false };
    cases[0].replies.greeting = { "554 go away\r\n" };
    cases[1] = { "greeting without a code", {}, { quit }, false };
    cases[1].replies.greeting = { "hello there\r\n" };
    cases[2] = { "sender refused", {}, { hello, mail, quit }, false };
    cases[2].replies.sender = { "550 no such sender\r\n" };
    cases[3] = { "recipient refused", {}, { hello, mail, rcpt, quit }, false };
    cases[3].replies.recipient = { "550-no such user\r\n550 here\r\n" };
    cases[4] = { "DATA refused: the message lines are no commands", {}, { hello, mail, rcpt, "DATA\r\n", quit }, false };
    cases[4].replies.data = { "503 bad sequence\r\n" };
    cases[5] = { "message refused", {}, { hello, mail, rcpt, "DATA\r\n", quit }, true };
    cases[5].replies.message = { "554 rejected\r\n" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpServer server(c.replies);
        vokSmtpClient client;
        client.setAddresses(u"127.0.0.1", server.portText(), u"");
        // The body reads like a command on purpose. Were it sent after a refused DATA, it would
        // turn up among the recorded commands.
        EXPECT_EQ(client.sendMail(u"x@y.z", u"nobody@y.z", u"S", u"RCPT TO: <other@y.z>"), 0);
        auto sessions = server.sessions(1);
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(sessions[0].commands, c.commands);
        // Data is expected in the last case only, where the server refuses the message after
        // having received it.
        EXPECT_EQ(!sessions[0].data.empty(), c.dataSent);
        EXPECT_TRUE(sessions[0].closedAfterQuit);
    }
}

TEST(vokSmtpClientTest, LineBreaksInAddressesOrSubjectSendNothing)
{
    SmtpServer server;
    vokSmtpClient client;
    client.setAddresses(u"127.0.0.1", server.portText(), u"");
    // Each line break would add a line of its own to the conversation or the header, such as a
    // second RCPT TO or a Bcc. The single CR in the second case must be refused as well.
    struct Case {
        const char16_t* from;
        const char16_t* to;
        const char16_t* subject;
    } const cases[] = {
        { u"a@b.c", u"d@e.f\nRCPT TO: <x@y.z>", u"S" },
        { u"a@b.c\r", u"d@e.f", u"S" },
        { u"a@b.c", u"d@e.f", u"S\r\nBcc: x@y.z" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(client.sendMail(c.from, c.to, c.subject, u"B"), 0);
    // The server serves its connections in turn: a mail sent after them is its first.
    ASSERT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", u"B"), 1);
    auto sessions = server.sessions(1);
    ASSERT_FALSE(sessions.empty());
    EXPECT_EQ(sessions[0].data, header("a@b.c", "d@e.f", "S") + "B\r\n") << "a refused mail connected";
    // Just the good mail connected, so the three others were refused before a connection was made.
    EXPECT_EQ(server.connections(), 1);
}

TEST(vokSmtpClientTest, CharactersBeyondEightBitsGoAsQuestionMarksAndBreakNoLine)
{
    // The low bytes of U+010A and U+010D are a line feed and a carriage return.
    SmtpServer server;
    vokSmtpClient client;
    client.setAddresses(u"127.0.0.1", server.portText(), u"");
    ASSERT_EQ(client.sendMail(u"shop\u010D@b.c", u"ann\u010A@e.f", u"Sale \u010D\u010ABcc: x@y.z", u"B"), 1);
    auto sessions = server.sessions(1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].commands,
        (std::vector<std::string> { "HELO 127.0.0.1\r\n", "MAIL FROM: <shop?@b.c>\r\n", "RCPT TO: <ann?@e.f>\r\n",
            "DATA\r\n", "QUIT\r\n" }));
    EXPECT_EQ(sessions[0].data, header("shop?@b.c", "ann?@e.f", "Sale ??Bcc: x@y.z") + "B\r\n");
}

TEST(vokSmtpClientTest, UnreachableHostsAreReportedAndAnswerZero)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver installed(boxes);
    // 300 characters are more than a DNS name can have, so this host cannot be resolved.
    std::u16string longHost(300, u'a');
    struct Case {
        std::u16string host;
        vokString port;
    } const cases[] = {
        { u"127.0.0.1", vokString(static_cast<int>(testing_support::unusedLoopbackPort())) },
        { u"no-such-host.invalid", u"25" },
        { longHost, u"25" },
    };
    vokSmtpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(vokString(c.host.c_str()).toUtf8().substr(0, 30));
        client.setAddresses(c.host.c_str(), c.port, u"");
        // Both connect and sendMail must report the failure, each with its own box. That makes two
        // boxes a case, so box i belongs to case i / 2: boxes 2 and 3 name the second host.
        EXPECT_EQ(client.connect(), 0);
        EXPECT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", u"B"), 0);
    }
    ASSERT_EQ(boxes.asked().size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < boxes.asked().size(); ++i) {
        EXPECT_EQ(boxes.asked()[i].text, u"Unable to connect to SMTP host: " + cases[i / 2].host);
        EXPECT_EQ(boxes.asked()[i].caption, u"");
    }
}

TEST(vokSmtpClientTest, APortOutsideOneTo65535IsPort25)
{
    // The server has to listen on port 25 itself, which often needs special rights or is already
    // taken. Its port is then 0 and the test is skipped.
    SmtpServer server({}, 25);
    if (server.port() == 0)
        GTEST_SKIP() << "port 25 on the loopback is not free to listen on";
    vokSmtpClient client;
    // Empty and non-numeric text, the values just outside both ends of the range, and a negative
    // number, which must not be taken as 587. Each mail reaches the server on port 25, which makes
    // five sessions.
    for (const char16_t* port : { u"", u"smtp", u"0", u"65536", u"-587" }) {
        SCOPED_TRACE(vokString(port).toUtf8());
        client.setAddresses(u"127.0.0.1", port, u"");
        EXPECT_EQ(client.sendMail(u"a@b.c", u"d@e.f", u"S", u"B"), 1);
    }
    EXPECT_EQ(server.sessions(5).size(), 5u);
}
