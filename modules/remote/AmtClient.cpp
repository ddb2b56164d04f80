// Intel AMT through WS-Management: SOAP over HTTP with digest authentication (libcurl), the
// hardware inventory from the CIM classes AMT keeps, the power state of
// CIM_AssociatedPowerManagementService and RequestPowerStateChange of
// CIM_PowerManagementService.

#include "SoapXml.h"

#include "OobClients.h"
#include "support/TextCodec.h"
#include "support/XmlDocument.h"

#include <curl/curl.h>

#include <mutex>
#include <random>

namespace ostero::remote {

namespace {

// Prefixes that get a class or action name appended: kCimSchema + "CIM_Chassis" is a resource URI,
// and kEnumeration + "Pull" is an action.
constexpr const char* kCimSchema = "http://schemas.dmtf.org/wbem/wscim/1/cim-schema/2/";
constexpr const char* kAmtSchema = "http://intel.com/wbem/wscim/1/amt-schema/1/";
constexpr const char* kEnumeration = "http://schemas.xmlsoap.org/ws/2004/09/enumeration/";
// No answer may grow without bound: an inventory is a few hundred kilobytes at most.
constexpr size_t kMaxAnswerBytes = 4u << 20;
// A walk of one class ends after this many pulls.
constexpr int kMaxPulls = 1000;

// The root numbers the viewer passes back to Subs; each one is the Root of one kClasses entry.
enum TAmtRoot { rtSettings = 0, rtChassis, rtBaseboard, rtBios, rtProcessors, rtMemory };

// Image and Kind go unchanged into the list lines. Schema + Class form the resource URI, Name
// labels the root and any unnamed item, and Key is passed to RootListLine.
struct TAmtClass {
    int Root, Image, Kind;
    const char *Schema, *Class, *Name, *Key;
};
// Roots lists the entries in this order after one successful read; Subs finds an entry by a linear
// search on Root.
const TAmtClass kClasses[] = {
    {rtSettings, 56, kRootOnce, kAmtSchema, "AMT_GeneralSettings", "AMT settings",
     "Reading the AMT settings"},
    {rtChassis, 70, kRootOnce, kCimSchema, "CIM_Chassis", "Chassis", "Reading the chassis"},
    {rtBaseboard, 30, kRootOnce, kCimSchema, "CIM_Card", "Baseboard", "Reading the baseboard"},
    {rtBios, 21, kRootOnce, kCimSchema, "CIM_BIOSElement", "BIOS", "Reading the BIOS"},
    {rtProcessors, 11, kRootOnce, kCimSchema, "CIM_Processor", "Processors",
     "Reading the processors"},
    {rtMemory, 12, kRootOnce, kCimSchema, "CIM_PhysicalMemory", "Memory",
     "Reading the memory modules"},
};

// A WS-Addressing message id built from 128 random bits of one static 64-bit Mersenne Twister,
// seeded once from random_device, with the mutex serialising its use. The format fixes the first
// digit of the third group to 4 and of the fourth group to a, the digits of a version-4 UUID;
// everything else comes from a and b.
std::string MessageId() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    char text[64];
    const uint64_t a = random(), b = random();
    std::snprintf(text, sizeof text, "uuid:%08x-%04x-4%03x-a%03x-%012llx",
                  static_cast<unsigned>(a >> 32), static_cast<unsigned>(a >> 16) & 0xFFFF,
                  static_cast<unsigned>(a) & 0xFFF, static_cast<unsigned>(b >> 48) & 0xFFF,
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

// Wraps a body in a SOAP 1.2 envelope with the action, the resource URI, a fresh message id, an
// anonymous ReplyTo and a 60 s operation time-out. All four arguments are inserted as they are, so
// each must already be well-formed XML, with the selectors placed in the header.
std::string Envelope(const std::string& action, const std::string& resource,
                     const std::string& selectors, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
           "xmlns:w=\"http://schemas.dmtf.org/wbem/wsman/1/wsman.xsd\" "
           "xmlns:n=\"http://schemas.xmlsoap.org/ws/2004/09/enumeration\">"
           "<s:Header><a:Action s:mustUnderstand=\"true\">" +
           action + "</a:Action><a:To s:mustUnderstand=\"true\">/wsman</a:To>" +
           "<w:ResourceURI s:mustUnderstand=\"true\">" + resource + "</w:ResourceURI>" +
           "<a:MessageID s:mustUnderstand=\"true\">" + MessageId() + "</a:MessageID>" +
           "<a:ReplyTo><a:Address>http://schemas.xmlsoap.org/ws/2004/08/addressing/role/"
           "anonymous</a:Address></a:ReplyTo><w:OperationTimeout>PT60S</w:OperationTimeout>" +
           selectors + "</s:Header><s:Body>" + body + "</s:Body></s:Envelope>";
}

// The curl write callback, appending to the string passed as WRITEDATA. Returning fewer bytes than
// were offered makes curl end the transfer with a write error, so an answer over 4 MiB (4194304
// bytes) makes Post fail with kOobFailed.
size_t Collect(char* data, size_t size, size_t count, void* target) {
    auto* answer = static_cast<std::string*>(target);
    const size_t bytes = size * count;
    if (answer->size() + bytes > kMaxAnswerBytes)
        return 0; // ends the transfer with an error
    answer->append(data, bytes);
    return bytes;
}

// curl_global_init must run before the first curl_easy_init; call_once runs it one time even when
// several threads post at once.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One WS-Management endpoint of one controller.
class TWsman {
public:
    explicit TWsman(const TOobTarget& target) : Target_(target) {
        const TOobSettings settings = ReadOobSettings();
        std::string host;
        int port = settings.AmtPort;
        SplitHostPort(target.Host, host, port);
        const bool v6 = host.find(':') != std::string::npos;
        Url_ = "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/wsman";
        TimeoutMs_ = settings.AmtTimeoutMs;
    }

    // 0 with the answer body; kOobRejected when the credentials were refused; kOobFailed else.
    // `anonymous`: no credentials (Identify), and any HTTP answer counts.
    int32_t Post(const std::string& body, std::string& answer, std::string& error,
                 bool anonymous = false) {
        InitCurlOnce();
        answer.clear();
        CURL* curl = curl_easy_init();
        if (curl == nullptr) {
            error = "Out of memory.";
            return kOobFailed;
        }
        curl_slist* headers =
            curl_slist_append(nullptr, "Content-Type: application/soap+xml;charset=UTF-8");
        // The same TimeoutMs_ bounds the connect and the whole transfer; NOSIGNAL stops curl from
        // using signals for its time-outs, and the protocol list restricts it to http and https.
        curl_easy_setopt(curl, CURLOPT_URL, Url_.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutMs_));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(TimeoutMs_));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl does not copy POSTFIELDS, so `body` must live until curl_easy_perform returns,
        // which holds because it is a parameter of this call.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
        if (!anonymous) {
            // Digest only: the password never crosses the network in the clear.
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_DIGEST);
            // The viewer's user name and password are converted from its ANSI encoding to UTF-8
            // before curl sends them.
            curl_easy_setopt(curl, CURLOPT_USERNAME, support::AnsiToUtf8(Target_.User).c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, support::AnsiToUtf8(Target_.Password).c_str());
        }
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        // The status stays 0 when no HTTP answer arrived, but that case has already failed through
        // `code` below.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        if (code != CURLE_OK) {
            error = "No answer from the Intel AMT controller at " + Target_.Host + ": " +
                    curl_easy_strerror(code) + ".";
            return kOobFailed;
        }
        // Without credentials, any completed HTTP exchange counts as success, whatever its status;
        // this is how Ping detects a controller.
        if (anonymous)
            return 0;
        // A 401 after the digest exchange means the credentials were refused, reported as
        // kOobRejected rather than kOobFailed.
        if (status == 401) {
            error = "The Intel AMT controller at " + Target_.Host +
                    " did not accept the user name or password.";
            return kOobRejected;
        }
        // For any other status, the first "Text" element of the SOAP fault, if there is one, is
        // added to the message.
        if (status != 200) {
            const TXmlElement envelope = ParseXml(answer);
            const std::string reason = envelope.FindText("Text");
            error = "The Intel AMT controller at " + Target_.Host + " answered HTTP " +
                    std::to_string(status) + (reason.empty() ? "." : ": " + reason + ".");
            return kOobFailed;
        }
        return 0;
    }

    // The instances of a class: Enumerate, then Pull until the end of the sequence.
    int32_t Instances(const std::string& resource, std::vector<TXmlElement>& items,
                      std::string& error) {
        // Enumerate answers a context. Each Pull asks for up to 100 items, appends the children of
        // Items and continues with the new context until EndOfSequence, an empty context or
        // kMaxPulls pulls. Items from earlier pulls stay in `items` when a later pull fails.
        std::string answer;
        int32_t result =
            Post(Envelope(std::string(kEnumeration) + "Enumerate", resource, {}, "<n:Enumerate/>"),
                 answer, error);
        if (result != 0)
            return result;
        // An empty context after Enumerate means no pull at all and 0 with no items.
        std::string context = ParseXml(answer).FindText("EnumerationContext");
        for (int pull = 0; pull < kMaxPulls && !context.empty(); ++pull) {
            // The context is escaped because it becomes element text.
            result = Post(Envelope(std::string(kEnumeration) + "Pull", resource, {},
                                   "<n:Pull><n:EnumerationContext>" + support::XmlEscape(context) +
                                       "</n:EnumerationContext><n:MaxElements>100</"
                                       "n:MaxElements></n:Pull>"),
                          answer, error);
            if (result != 0)
                return result;
            const TXmlElement envelope = ParseXml(answer);
            if (const TXmlElement* list = envelope.Find("Items"))
                for (const TXmlElement& item : list->Children)
                    items.push_back(item);
            if (envelope.Find("EndOfSequence") != nullptr)
                break;
            // A Pull answer without a new context ends the loop through its condition.
            context = envelope.FindText("EnumerationContext");
        }
        return 0;
    }

private:
    TOobTarget Target_;
    std::string Url_;
    // Always overwritten in the constructor by AmtTimeoutMs.
    int TimeoutMs_ = 5000;
};

// The iAMT power states of the viewer: 0 on, 3 standby, 4 hibernate, 5 off.
int ViewerPowerState(int cim) {
    // Maps a CIM power state to the viewer's code; for example CIM 7 gives 4, and CIM 12 gives 5.
    switch (cim) {
    case 2:
        return 0; // on
    case 3:
        return 3; // sleep, light: standby
    case 4:
    case 7:
        return 4; // sleep, deep; hibernate
    default:
        return 5; // the off states (6, 8, 9, 10, 12, 13) and anything else
    }
}

// The viewer's remote control codes as CIM power states.
int CimPowerChange(int32_t command) {
    // Answers -1 for any command outside 16 to 19, which Control refuses before anything is sent.
    switch (command) {
    case 16:
        return 10; // reset: master bus reset
    case 17:
        return 2; // power up: on
    case 18:
        return 8; // power down: off, soft
    case 19:
        return 5; // power cycle: off, soft then on
    default:
        return -1;
    }
}

// Each method builds its own TWsman, so the settings are read again on each call and no connection
// state is kept between calls.
class TAmtClient final : public TOobClient {
public:
    int32_t Ping(const std::string& host, std::string& error) override {
        // User and password are empty, and Post is called anonymous, so they are never sent.
        TWsman wsman({host, {}, {}});
        std::string answer;
        // Identify needs no credentials; any HTTP answer shows a controller there.
        return wsman.Post("<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope "
                          "xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
                          "xmlns:i=\"http://schemas.dmtf.org/wbem/wsman/identity/1/"
                          "wsmanidentity.xsd\"><s:Header/><s:Body><i:Identify/></s:Body>"
                          "</s:Envelope>",
                          answer, error, true);
    }

    int32_t Roots(const TOobTarget& target, std::string& lines, std::vector<int>& roots,
                  std::string& error) override {
        // The settings every AMT has prove the credentials.
        TWsman wsman(target);
        std::vector<TXmlElement> items;
        // AMT_GeneralSettings is read only to test the credentials; its items are not used here. A
        // refusal returns before any line is added.
        if (const int32_t result =
                wsman.Instances(std::string(kAmtSchema) + "AMT_GeneralSettings", items, error);
            result != 0)
            return result;
        // `lines` and `roots` are appended to, never cleared.
        for (const TAmtClass& entry : kClasses) {
            lines += RootListLine(entry.Image, entry.Kind, entry.Name, entry.Key);
            roots.push_back(entry.Root);
        }
        return 0;
    }

    int32_t Subs(const TOobTarget& target, int root, std::string& lines,
                 std::string& error) override {
        // An unknown root fails without any request to the controller.
        const TAmtClass* entry = nullptr;
        for (const TAmtClass& c : kClasses)
            if (c.Root == root)
                entry = &c;
        if (entry == nullptr) {
            error = "There is no such iAMT root entry.";
            return kOobFailed;
        }
        TWsman wsman(target);
        std::vector<TXmlElement> items;
        if (const int32_t result =
                wsman.Instances(std::string(entry->Schema) + entry->Class, items, error);
            result != 0)
            return result;
        for (size_t i = 0; i < items.size(); ++i) {
            const TXmlElement& item = items[i];
            std::string name;
            // The item's name is the first non-empty one of Tag, DeviceID, ElementName and Name;
            // without one, the second item of Processors is called "Processors 2".
            for (const char* field : {"Tag", "DeviceID", "ElementName", "Name"})
                if (name.empty())
                    name = item.FindText(field);
            if (name.empty())
                name = std::string(entry->Name) + " " + std::to_string(i + 1);
            lines += SubListLine(kGroup, entry->Image, support::Utf8ToAnsi(name));
            // One property line for each child with non-empty text, with name and text converted
            // from UTF-8 to the viewer's ANSI encoding.
            for (const TXmlElement& property : item.Children)
                if (!property.Text.empty())
                    lines +=
                        SubListLine(kProperty, entry->Image, support::Utf8ToAnsi(property.Name),
                                    support::Utf8ToAnsi(property.Text));
        }
        return 0;
    }

    int32_t PowerState(const TOobTarget& target, std::string& lines, std::string& error) override {
        TWsman wsman(target);
        std::vector<TXmlElement> items;
        if (const int32_t result = wsman.Instances(
                std::string(kCimSchema) + "CIM_AssociatedPowerManagementService", items, error);
            result != 0)
            return result;
        // Only the first instance's PowerState is read.
        const std::string state =
            items.empty() ? std::string() : items.front().FindText("PowerState");
        // One to four digits only, which keeps std::stoi from throwing or overflowing; "2" becomes
        // "SystemPowerState=0".
        if (state.empty() || state.find_first_not_of("0123456789") != std::string::npos ||
            state.size() > 4) {
            error = "The Intel AMT controller at " + target.Host + " told no power state.";
            return kOobFailed;
        }
        // `lines` is replaced, not appended to.
        lines =
            "Status=0\r\nSystemPowerState=" + std::to_string(ViewerPowerState(std::stoi(state))) +
            "\r\n";
        return 0;
    }

    int32_t Control(const TOobTarget& target, int32_t command, std::string& error) override {
        // The command is mapped before any request, so an unknown one costs no network traffic.
        const int state = CimPowerChange(command);
        if (state < 0) {
            error = "There is no Intel AMT remote control command " + std::to_string(command) + ".";
            return kOobFailed;
        }
        const std::string service = std::string(kCimSchema) + "CIM_PowerManagementService";
        // ManagedElement refers to the CIM_ComputerSystem named ManagedSystem. The body uses the
        // a: and w: prefixes that Envelope declares, so it is valid only inside that envelope.
        const std::string body =
            "<p:RequestPowerStateChange_INPUT xmlns:p=\"" + service + "\"><p:PowerState>" +
            std::to_string(state) +
            "</p:PowerState><p:ManagedElement><a:Address>http://schemas.xmlsoap.org/ws/2004/08/"
            "addressing/role/anonymous</a:Address><a:ReferenceParameters><w:ResourceURI>" +
            kCimSchema +
            "CIM_ComputerSystem</w:ResourceURI><w:SelectorSet><w:Selector "
            "Name=\"CreationClassName\">CIM_ComputerSystem</w:Selector><w:Selector "
            "Name=\"Name\">ManagedSystem</w:Selector></w:SelectorSet></a:ReferenceParameters>"
            "</p:ManagedElement></p:RequestPowerStateChange_INPUT>";
        // Picks the power management service instance by its Name.
        const std::string selectors =
            "<w:SelectorSet><w:Selector Name=\"Name\">Intel(r) AMT Power Management "
            "Service</w:Selector></w:SelectorSet>";
        TWsman wsman(target);
        std::string answer;
        if (const int32_t result =
                wsman.Post(Envelope(service + "/RequestPowerStateChange", service, selectors, body),
                           answer, error);
            result != 0)
            return result;
        // Only a ReturnValue of exactly "0" counts as accepted; anything else, a missing value
        // included, fails with that value in the message.
        const std::string value = ParseXml(answer).FindText("ReturnValue");
        if (value != "0") {
            error = "The Intel AMT controller at " + target.Host +
                    " refused the power command (return value " +
                    (value.empty() ? std::string("none") : value) + ").";
            return kOobFailed;
        }
        return 0;
    }
};

} // namespace

// A function-local static: the client is built on the first call and then shared by every caller.
TOobClient& AmtClient() {
    static TAmtClient client;
    return client;
}

} // namespace ostero::remote
