<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>Port musi być liczbą całkowitą od 1 do 65535.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>Limit czasu zapytań musi być liczbą całkowitą milisekund od 1 do %1.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>Język musi być jednym z: %1, lub pusty, aby używać języka pulpitu.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Wartość nie może zawierać cudzysłowów ani podziałów wiersza.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>Nie można zapisać ustawień. Sprawdź, czy plik ustawień jest zapisywalny.</translation>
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
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation>Połączenie zdalne</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>Nie podano hosta: urządzenie nie ma nazwy hosta ani adresu.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; nie jest ani adresem IP, ani prawidłową nazwą hosta.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>Hasło &amp;agenta:</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>&amp;Wyświetl hasło</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Limit czasu zapytań (ms):</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Zapomnij</translation>
    </message>
    <message>
        <source>Forget the pinned certificate when you press OK: the next connection pins the certificate the host offers then. Only do this when the host&apos;s agent was set up again.</source>
        <translation>Zapomnij przypięty certyfikat po naciśnięciu OK: następne połączenie przypnie certyfikat, który host wtedy przedstawi. Rób to tylko wtedy, gdy agent hosta został zainstalowany na nowo.</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Certyfikat:</translation>
    </message>
    <message>
        <source>The pinned certificates cannot be read: %1</source>
        <translation>Nie można odczytać przypiętych certyfikatów: %1</translation>
    </message>
    <message>
        <source>None pinned yet: the next connection pins the certificate the host offers.</source>
        <translation>Jeszcze nic nie przypięto: następne połączenie przypnie certyfikat przedstawiony przez hosta.</translation>
    </message>
    <message>
        <source>%1
Forgotten when you press OK: the next connection pins the certificate the host offers then.</source>
        <translation>%1
Zostanie zapomniany po naciśnięciu OK: następne połączenie przypnie certyfikat, który host wtedy przedstawi.</translation>
    </message>
    <message>
        <source>The pinned certificate could not be forgotten: %1</source>
        <translation>Nie udało się zapomnieć przypiętego certyfikatu: %1</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Opcje programu</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, wersja %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Język interfejsu:</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automatycznie (język pulpitu)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>&amp;Port zdalny:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Limit czasu zapytań (ms):</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Logowanie</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Nazwa użytkownika:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Hasło:</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Nazwa użytkownika zawiera znaki, których nie można przekazać. Używaj wyłącznie znaków zachodnioeuropejskich (bez polskich liter).</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Hasło zawiera znaki, których nie można przekazać. Używaj wyłącznie znaków zachodnioeuropejskich (bez polskich liter).</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>Brak sekcji ustawień &apos;%1&apos; w %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Ustawienia w %1. Zmień wartość w kolumnie Wartość; zostanie zapisana jako drugie pole rekordu.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Klucz</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Rekord</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(nie zapisano)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant na tym komputerze</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Limit czasu zapytań (ms):</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>Taveric Vigant nie działa na tym komputerze. Program sam odczytuje informacje o tym komputerze, bez czujników.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>Taveric Vigant działa na tym komputerze.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>Działa jako usługa vigant.service (użytkownik %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>Usługa vigant.service jest uruchamiana.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>Został uruchomiony ręcznie przez użytkownika %1; usługa vigant.service jest zainstalowana, ale zatrzymana.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>Usługa vigant.service jest zainstalowana, ale zatrzymana. Administrator uruchamia ją poleceniem: systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>Został uruchomiony ręcznie przez użytkownika %1.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>Usługa vigant.service nie jest zainstalowana.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>Możesz wysyłać do niego zapytania: program pokazuje jego informacje, łącznie z czujnikami.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>Nie możesz wysyłać do niego zapytań: obsługuje tylko użytkownika %1, który go uruchomił.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>Nie możesz jeszcze wysyłać do niego zapytań: dodano cię do grupy %1. Wyloguj się i zaloguj ponownie, aby z niego korzystać.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>Nie możesz wysyłać do niego zapytań: mogą to robić tylko członkowie grupy %1. Administrator doda cię poleceniem: usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>Nie możesz wysyłać do niego zapytań: działa jako użytkownik %1, któremu program nie ufa. Zapytania są wysyłane tylko do agenta usługi (użytkownik vigant) i do agentów uruchomionych przez ciebie.</translation>
    </message>
    <message>
        <source>Remote access</source>
        <translation>Dostęp zdalny</translation>
    </message>
    <message>
        <source>Configuration file: %1</source>
        <translation>Plik konfiguracyjny: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file cannot be read: %1</source>
        <translation>Nie można odczytać pliku konfiguracyjnego agenta: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file has an error: %1. Correct it first; the agent does not start with it.</source>
        <translation>Plik konfiguracyjny agenta zawiera błąd: %1. Najpierw go popraw; z nim agent się nie uruchomi.</translation>
    </message>
    <message>
        <source>Serve viewers on other &amp;computers (TCP with TLS 1.3)</source>
        <translation>Obsługuj przeglądarki na innych &amp;komputerach (TCP z TLS 1.3)</translation>
    </message>
    <message>
        <source>Remote p&amp;ort:</source>
        <translation>P&amp;ort zdalny:</translation>
    </message>
    <message>
        <source>No password is set yet: every login is refused.</source>
        <translation>Hasło nie jest jeszcze ustawione: każde logowanie jest odrzucane.</translation>
    </message>
    <message>
        <source>A password is set.</source>
        <translation>Hasło jest ustawione.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Hasło:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Nowe hasło:</translation>
    </message>
    <message>
        <source>Re&amp;peat the new password:</source>
        <translation>&amp;Powtórz nowe hasło:</translation>
    </message>
    <message>
        <source>Stored as a salted hash, never as the password. A running agent takes a new password at the next login; empty fields keep the password.</source>
        <translation>Zapisywane jako skrót z solą, nigdy jako hasło. Działający agent przyjmie nowe hasło przy następnym logowaniu; puste pola zachowują hasło.</translation>
    </message>
    <message>
        <source>Only root, or a user who may write %1, changes the agent&apos;s remote access: you see it read-only. To change it, open this dialog as root (ostero /CONFIG:SharedMem).</source>
        <translation>Tylko root lub użytkownik, który może zapisywać %1, zmienia dostęp zdalny agenta: widzisz go tylko do odczytu. Aby go zmienić, otwórz to okno jako root (ostero /CONFIG:SharedMem).</translation>
    </message>
    <message>
        <source>The file does not exist yet: OK makes it when you change something.</source>
        <translation>Plik jeszcze nie istnieje: OK utworzy go, gdy coś zmienisz.</translation>
    </message>
    <message>
        <source>The file does not exist: the agent runs without remote access.</source>
        <translation>Plik nie istnieje: agent działa bez dostępu zdalnego.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is restarted: systemctl restart vigant.service</source>
        <translation>Agent przyjmuje zmianę dostępu zdalnego lub portu po ponownym uruchomieniu: systemctl restart vigant.service</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is started again: end it and start it once more.</source>
        <translation>Agent przyjmuje zmianę dostępu zdalnego lub portu przy kolejnym uruchomieniu: zakończ go i uruchom ponownie.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it starts.</source>
        <translation>Agent przyjmuje zmianę dostępu zdalnego lub portu przy uruchomieniu.</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>Dwa nowe hasła się różnią.</translation>
    </message>
    <message>
        <source>The password may hold only characters of Western European languages (Windows-1252): the viewers cannot send others.</source>
        <translation>Hasło może zawierać tylko znaki języków zachodnioeuropejskich (Windows-1252): przeglądarki nie potrafią wysłać innych.</translation>
    </message>
    <message>
        <source>Remote access needs a password: type a new one.</source>
        <translation>Dostęp zdalny wymaga hasła: wpisz nowe.</translation>
    </message>
    <message>
        <source>The password could not be stored: %1</source>
        <translation>Nie udało się zapisać hasła: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration could not be stored: %1</source>
        <translation>Nie udało się zapisać konfiguracji agenta: %1</translation>
    </message>
</context>
</TS>
