<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>Der Port muss eine ganze Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>Das Abfrage-Zeitlimit muss eine ganze Zahl von Millisekunden von 1 bis %1 sein.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>Die Sprache muss eine von %1 sein, oder leer für die Sprache des Desktops.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Ein Wert darf keine doppelten Anführungszeichen und keine Zeilenumbrüche enthalten.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden. Bitte prüfen Sie, ob die Einstellungsdatei beschrieben werden kann.</translation>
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
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation>Remoteverbindung</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>Kein Host angegeben: Das Gerät hat keinen Hostnamen und keine Adresse.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; ist weder eine IP-Adresse noch ein gültiger Hostname.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>Agenten-&amp;Kennwort:</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>Kennwort &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>Abfrage-&amp;Zeitlimit (ms):</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Programmoptionen</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, Version %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Sprache der Oberfläche:</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automatisch (die Sprache des Desktops)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>Remote-&amp;Port:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>Abfrage-&amp;Zeitlimit (ms):</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Der Benutzername enthält Zeichen, die nicht weitergegeben werden können. Bitte verwenden Sie nur westeuropäische Zeichen.</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Das Kennwort enthält Zeichen, die nicht weitergegeben werden können. Bitte verwenden Sie nur westeuropäische Zeichen.</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>Es gibt keinen Einstellungsabschnitt &apos;%1&apos; unter %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Einstellungen unter %1. Ändern Sie einen Wert in der Spalte Wert; er wird als zweites Feld seines Datensatzes gespeichert.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(nicht gespeichert)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant auf diesem Computer</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>Abfrage-&amp;Zeitlimit (ms):</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>Taveric Vigant läuft nicht auf diesem Computer. Das Programm liest die Informationen dieses Computers selbst, ohne Sensoren.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>Taveric Vigant läuft auf diesem Computer.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>Er läuft als Dienst vigant.service (Benutzer %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>Der Dienst vigant.service wird gestartet.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>Er wurde vom Benutzer %1 von Hand gestartet; der Dienst vigant.service ist installiert, aber beendet.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>Der Dienst vigant.service ist installiert, aber beendet. Ein Administrator startet ihn mit: systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>Er wurde vom Benutzer %1 von Hand gestartet.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>Der Dienst vigant.service ist nicht installiert.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>Sie dürfen ihn abfragen: Das Programm zeigt seine Informationen, die Sensoren eingeschlossen.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>Sie dürfen ihn nicht abfragen: Er bedient nur den Benutzer %1, der ihn gestartet hat.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>Sie dürfen ihn noch nicht abfragen: Sie wurden in die Gruppe %1 aufgenommen. Melden Sie sich ab und wieder an, um ihn zu nutzen.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>Sie dürfen ihn nicht abfragen: Das dürfen nur Mitglieder der Gruppe %1. Ein Administrator nimmt Sie auf mit: usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>Sie dürfen ihn nicht abfragen: Er läuft als Benutzer %1, dem das Programm nicht vertraut. Abgefragt werden nur der Agent des Dienstes (Benutzer vigant) und Agenten, die Sie selbst starten.</translation>
    </message>
</context>
</TS>
