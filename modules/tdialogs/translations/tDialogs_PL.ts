<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDialogFrame</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
