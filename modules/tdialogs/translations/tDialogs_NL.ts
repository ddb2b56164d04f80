<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>De poort moet een geheel getal van 1 tot en met 65535 zijn.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>De wachttijd voor query&apos;s moet een geheel aantal milliseconden van 1 tot en met %1 zijn.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>De taal moet een van %1 zijn, of leeg voor de taal van het bureaublad.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Een waarde mag geen dubbele aanhalingstekens of regeleinden bevatten.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>De instellingen konden niet worden opgeslagen. Controleer of het instellingenbestand beschrijfbaar is.</translation>
    </message>
</context>
<context>
    <name>TDialogFrame</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation>Externe verbinding</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>Geen host opgegeven: het apparaat heeft geen hostnaam of adres.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; is geen IP-adres en geen geldige hostnaam.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>Wachtwoord van de &amp;agent:</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>Wachtwoord &amp;tonen</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Poort:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Wachttijd voor query&apos;s (ms):</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Vergeten</translation>
    </message>
    <message>
        <source>Forget the pinned certificate when you press OK: the next connection pins the certificate the host offers then. Only do this when the host&apos;s agent was set up again.</source>
        <translation>Het vastgelegde certificaat vergeten bij OK: de volgende verbinding legt het certificaat vast dat de computer dan aanbiedt. Doe dit alleen als de agent van de computer opnieuw is ingericht.</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Certificaat:</translation>
    </message>
    <message>
        <source>The pinned certificates cannot be read: %1</source>
        <translation>De vastgelegde certificaten kunnen niet worden gelezen: %1</translation>
    </message>
    <message>
        <source>None pinned yet: the next connection pins the certificate the host offers.</source>
        <translation>Nog geen vastgelegd: de volgende verbinding legt het certificaat vast dat de computer aanbiedt.</translation>
    </message>
    <message>
        <source>%1
Forgotten when you press OK: the next connection pins the certificate the host offers then.</source>
        <translation>%1
Wordt vergeten bij OK: de volgende verbinding legt het certificaat vast dat de computer dan aanbiedt.</translation>
    </message>
    <message>
        <source>The pinned certificate could not be forgotten: %1</source>
        <translation>Het vastgelegde certificaat kon niet worden vergeten: %1</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Programmaopties</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, versie %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Taal van de interface:</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automatisch (de taal van het bureaublad)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>Externe &amp;poort:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Wachttijd voor query&apos;s (ms):</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Aanmelden</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Wachtwoord</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Gebruikersnaam:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Wachtwoord:</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>De gebruikersnaam bevat tekens die niet kunnen worden doorgegeven. Gebruik alleen West-Europese tekens.</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Het wachtwoord bevat tekens die niet kunnen worden doorgegeven. Gebruik alleen West-Europese tekens.</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>Er is geen instellingensectie &apos;%1&apos; onder %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Instellingen onder %1. Wijzig een waarde in de kolom Waarde; die wordt opgeslagen als tweede veld van de record.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Sleutel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Waarde</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(niet opgeslagen)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant op deze computer</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Wachttijd voor query&apos;s (ms):</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>Taveric Vigant draait niet op deze computer. Het programma leest de informatie van deze computer zelf, zonder sensoren.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>Taveric Vigant draait op deze computer.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>Hij draait als de service vigant.service (gebruiker %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>De service vigant.service wordt gestart.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>Hij is met de hand gestart door de gebruiker %1; de service vigant.service is geïnstalleerd maar gestopt.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>De service vigant.service is geïnstalleerd maar gestopt. Een beheerder start hem met: systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>Hij is met de hand gestart door de gebruiker %1.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>De service vigant.service is niet geïnstalleerd.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>U mag hem bevragen: het programma toont zijn informatie, inclusief de sensoren.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>U mag hem niet bevragen: hij bedient alleen de gebruiker %1, die hem heeft gestart.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>U mag hem nog niet bevragen: u bent toegevoegd aan de groep %1. Meld u af en weer aan om hem te gebruiken.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>U mag hem niet bevragen: alleen leden van de groep %1 mogen dat. Een beheerder voegt u toe met: usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>U mag hem niet bevragen: hij draait als de gebruiker %1, die het programma niet vertrouwt. Alleen de agent van de service (gebruiker vigant) en agents die u zelf start, worden bevraagd.</translation>
    </message>
    <message>
        <source>Remote access</source>
        <translation>Toegang op afstand</translation>
    </message>
    <message>
        <source>Configuration file: %1</source>
        <translation>Configuratiebestand: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file cannot be read: %1</source>
        <translation>Het configuratiebestand van de agent kan niet worden gelezen: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file has an error: %1. Correct it first; the agent does not start with it.</source>
        <translation>Het configuratiebestand van de agent bevat een fout: %1. Verbeter die eerst; zo start de agent niet.</translation>
    </message>
    <message>
        <source>Serve viewers on other &amp;computers (TCP with TLS 1.3)</source>
        <translation>Viewers op andere &amp;computers bedienen (TCP met TLS 1.3)</translation>
    </message>
    <message>
        <source>Remote p&amp;ort:</source>
        <translation>Externe p&amp;oort:</translation>
    </message>
    <message>
        <source>No password is set yet: every login is refused.</source>
        <translation>Nog geen wachtwoord ingesteld: elke aanmelding wordt geweigerd.</translation>
    </message>
    <message>
        <source>A password is set.</source>
        <translation>Er is een wachtwoord ingesteld.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Nieuw wachtwoord:</translation>
    </message>
    <message>
        <source>Re&amp;peat the new password:</source>
        <translation>Nieuw wachtwoord &amp;herhalen:</translation>
    </message>
    <message>
        <source>Stored as a salted hash, never as the password. A running agent takes a new password at the next login; empty fields keep the password.</source>
        <translation>Opgeslagen als gezouten hash, nooit als wachtwoord. Een draaiende agent neemt een nieuw wachtwoord over bij de volgende aanmelding; lege velden behouden het wachtwoord.</translation>
    </message>
    <message>
        <source>Only root, or a user who may write %1, changes the agent&apos;s remote access: you see it read-only. To change it, open this dialog as root (ostero /CONFIG:SharedMem).</source>
        <translation>Alleen root, of een gebruiker die %1 mag schrijven, wijzigt de toegang op afstand van de agent: u ziet die alleen-lezen. Open dit venster als root om het te wijzigen (ostero /CONFIG:SharedMem).</translation>
    </message>
    <message>
        <source>The file does not exist yet: OK makes it when you change something.</source>
        <translation>Het bestand bestaat nog niet: OK maakt het aan wanneer u iets wijzigt.</translation>
    </message>
    <message>
        <source>The file does not exist: the agent runs without remote access.</source>
        <translation>Het bestand bestaat niet: de agent draait zonder toegang op afstand.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is restarted: systemctl restart vigant.service</source>
        <translation>De agent neemt een wijziging van toegang op afstand of poort over bij een herstart: systemctl restart vigant.service</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is started again: end it and start it once more.</source>
        <translation>De agent neemt een wijziging van toegang op afstand of poort over bij de volgende start: beëindig hem en start hem opnieuw.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it starts.</source>
        <translation>De agent neemt een wijziging van toegang op afstand of poort over bij het starten.</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>De twee nieuwe wachtwoorden verschillen.</translation>
    </message>
    <message>
        <source>The password may hold only characters of Western European languages (Windows-1252): the viewers cannot send others.</source>
        <translation>Het wachtwoord mag alleen tekens van West-Europese talen bevatten (Windows-1252): de viewers kunnen geen andere verzenden.</translation>
    </message>
    <message>
        <source>Remote access needs a password: type a new one.</source>
        <translation>Toegang op afstand vereist een wachtwoord: typ een nieuw wachtwoord.</translation>
    </message>
    <message>
        <source>The password could not be stored: %1</source>
        <translation>Het wachtwoord kon niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration could not be stored: %1</source>
        <translation>De configuratie van de agent kon niet worden opgeslagen: %1</translation>
    </message>
</context>
</TS>
