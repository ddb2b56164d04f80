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
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Vergessen</translation>
    </message>
    <message>
        <source>Forget the pinned certificate when you press OK: the next connection pins the certificate the host offers then. Only do this when the host&apos;s agent was set up again.</source>
        <translation>Das gespeicherte Zertifikat beim Klick auf OK vergessen: Die nächste Verbindung speichert das Zertifikat, das der Computer dann anbietet. Nur tun, wenn der Agent des Computers neu eingerichtet wurde.</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Zertifikat:</translation>
    </message>
    <message>
        <source>The pinned certificates cannot be read: %1</source>
        <translation>Die gespeicherten Zertifikate können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>None pinned yet: the next connection pins the certificate the host offers.</source>
        <translation>Noch keines gespeichert: Die nächste Verbindung speichert das Zertifikat, das der Computer anbietet.</translation>
    </message>
    <message>
        <source>%1
Forgotten when you press OK: the next connection pins the certificate the host offers then.</source>
        <translation>%1
Wird beim Klick auf OK vergessen: Die nächste Verbindung speichert das Zertifikat, das der Computer dann anbietet.</translation>
    </message>
    <message>
        <source>The pinned certificate could not be forgotten: %1</source>
        <translation>Das gespeicherte Zertifikat konnte nicht vergessen werden: %1</translation>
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
    <message>
        <source>Remote access</source>
        <translation>Fernzugriff</translation>
    </message>
    <message>
        <source>Configuration file: %1</source>
        <translation>Konfigurationsdatei: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file cannot be read: %1</source>
        <translation>Die Konfigurationsdatei des Agenten kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file has an error: %1. Correct it first; the agent does not start with it.</source>
        <translation>Die Konfigurationsdatei des Agenten enthält einen Fehler: %1. Zuerst korrigieren; so startet der Agent nicht.</translation>
    </message>
    <message>
        <source>Serve viewers on other &amp;computers (TCP with TLS 1.3)</source>
        <translation>Viewer auf anderen &amp;Computern bedienen (TCP mit TLS 1.3)</translation>
    </message>
    <message>
        <source>Remote p&amp;ort:</source>
        <translation>Port für &amp;Fernzugriff:</translation>
    </message>
    <message>
        <source>No password is set yet: every login is refused.</source>
        <translation>Noch kein Kennwort gesetzt: Jede Anmeldung wird abgewiesen.</translation>
    </message>
    <message>
        <source>A password is set.</source>
        <translation>Ein Kennwort ist gesetzt.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Neues Kennwort:</translation>
    </message>
    <message>
        <source>Re&amp;peat the new password:</source>
        <translation>Neues Kennwort &amp;wiederholen:</translation>
    </message>
    <message>
        <source>Stored as a salted hash, never as the password. A running agent takes a new password at the next login; empty fields keep the password.</source>
        <translation>Gespeichert als gesalzener Hash, nie als Kennwort. Ein laufender Agent übernimmt ein neues Kennwort bei der nächsten Anmeldung; leere Felder behalten das Kennwort.</translation>
    </message>
    <message>
        <source>Only root, or a user who may write %1, changes the agent&apos;s remote access: you see it read-only. To change it, open this dialog as root (ostero /CONFIG:SharedMem).</source>
        <translation>Nur root oder ein Benutzer, der %1 schreiben darf, ändert den Fernzugriff des Agenten: Sie sehen ihn schreibgeschützt. Zum Ändern diesen Dialog als root öffnen (ostero /CONFIG:SharedMem).</translation>
    </message>
    <message>
        <source>The file does not exist yet: OK makes it when you change something.</source>
        <translation>Die Datei existiert noch nicht: OK legt sie an, wenn Sie etwas ändern.</translation>
    </message>
    <message>
        <source>The file does not exist: the agent runs without remote access.</source>
        <translation>Die Datei existiert nicht: Der Agent läuft ohne Fernzugriff.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is restarted: systemctl restart vigant.service</source>
        <translation>Der Agent übernimmt eine Änderung des Fernzugriffs oder Ports beim Neustart: systemctl restart vigant.service</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is started again: end it and start it once more.</source>
        <translation>Der Agent übernimmt eine Änderung des Fernzugriffs oder Ports beim nächsten Start: beenden und erneut starten.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it starts.</source>
        <translation>Der Agent übernimmt eine Änderung des Fernzugriffs oder Ports beim Start.</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>Die beiden neuen Kennwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <source>The password may hold only characters of Western European languages (Windows-1252): the viewers cannot send others.</source>
        <translation>Das Kennwort darf nur Zeichen westeuropäischer Sprachen enthalten (Windows-1252): Die Viewer können keine anderen senden.</translation>
    </message>
    <message>
        <source>Remote access needs a password: type a new one.</source>
        <translation>Fernzugriff braucht ein Kennwort: Geben Sie ein neues ein.</translation>
    </message>
    <message>
        <source>The password could not be stored: %1</source>
        <translation>Das Kennwort konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration could not be stored: %1</source>
        <translation>Die Konfiguration des Agenten konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
</TS>
