// Client mode: every forwarded operation becomes one request to the database server, answered
// by one reply (vokDbPipe.h). No local file is touched and no last error text is set.

#include "data/vokDb.h"

#include "platform/MessageBox.h"

int vokDb::forward(const char16_t* command, std::initializer_list<PipeParameter> parameters,
    std::initializer_list<PipeReplyValue> values)
{
    return forwardPipeRequest(m_dataFilePath, m_serverAddress, command, parameters, values);
}

// A server that refuses the database says why in the reply's "Message".
int vokDb::openClientMode()
{
    vokString reply;
    if (forwardPipeRequest(m_dataFilePath, m_serverAddress, u"OpenDatabase", {}, {}, &reply))
        return 1;
    vokString returnValue;
    if (getReturnValue(reply, &returnValue)) {
        vokString message;
        (void)getTagValue(reply, u"Message", &message);
        (void)plat::MessageBoxW(nullptr, message.getBuffer(), u"", plat::MB_OK);
    }
    return 0;
}
