<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>La porta deve essere un numero intero da 1 a 65535.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>Il timeout delle richieste deve essere un numero intero di millisecondi da 1 a %1.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>La lingua deve essere una tra %1, oppure vuota per la lingua del desktop.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Un valore non può contenere virgolette doppie né interruzioni di riga.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>Impossibile salvare le impostazioni. Verificare che il file delle impostazioni sia scrivibile.</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation>Connessione remota</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>Nessun host indicato: il dispositivo non ha un nome host né un indirizzo.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; non è né un indirizzo IP né un nome host valido.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>Password dell&apos;&amp;agente:</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>&amp;Mostra la password</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Porta:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Timeout delle richieste (ms):</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Dimentica</translation>
    </message>
    <message>
        <source>Forget the pinned certificate when you press OK: the next connection pins the certificate the host offers then. Only do this when the host&apos;s agent was set up again.</source>
        <translation>Dimentica il certificato fissato premendo OK: la prossima connessione fissa il certificato che l&apos;host offrirà allora. Farlo solo se l&apos;agente dell&apos;host è stato reinstallato.</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Certificato:</translation>
    </message>
    <message>
        <source>The pinned certificates cannot be read: %1</source>
        <translation>Impossibile leggere i certificati fissati: %1</translation>
    </message>
    <message>
        <source>None pinned yet: the next connection pins the certificate the host offers.</source>
        <translation>Nessuno fissato finora: la prossima connessione fissa il certificato offerto dall&apos;host.</translation>
    </message>
    <message>
        <source>%1
Forgotten when you press OK: the next connection pins the certificate the host offers then.</source>
        <translation>%1
Verrà dimenticato premendo OK: la prossima connessione fissa il certificato che l&apos;host offrirà allora.</translation>
    </message>
    <message>
        <source>The pinned certificate could not be forgotten: %1</source>
        <translation>Impossibile dimenticare il certificato fissato: %1</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Opzioni del programma</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, versione %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Lingua dell&apos;interfaccia:</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automatica (la lingua del desktop)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>&amp;Porta remota:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Timeout delle richieste (ms):</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Accesso</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nome &amp;utente:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Il nome utente contiene caratteri che non possono essere trasmessi. Usare solo caratteri dell&apos;Europa occidentale.</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>La password contiene caratteri che non possono essere trasmessi. Usare solo caratteri dell&apos;Europa occidentale.</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>Non esiste alcuna sezione di impostazioni &apos;%1&apos; in %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Impostazioni in %1. Modificare un valore nella colonna Valore; viene salvato come secondo campo del suo record.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Chiave</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(non salvato)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant su questo computer</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Timeout delle richieste (ms):</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>Taveric Vigant non è in esecuzione su questo computer. Il programma legge da sé le informazioni di questo computer, senza sensori.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>Taveric Vigant è in esecuzione su questo computer.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>È in esecuzione come servizio vigant.service (utente %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>Il servizio vigant.service è in fase di avvio.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>È stato avviato manualmente dall&apos;utente %1; il servizio vigant.service è installato ma arrestato.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>Il servizio vigant.service è installato ma arrestato. Un amministratore lo avvia con: systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>È stato avviato manualmente dall&apos;utente %1.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>Il servizio vigant.service non è installato.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>Può interrogarlo: il programma mostra le sue informazioni, sensori compresi.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>Non può interrogarlo: serve solo l&apos;utente %1, che lo ha avviato.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>Non può ancora interrogarlo: è stato aggiunto al gruppo %1. Esca e rientri nella sessione per usarlo.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>Non può interrogarlo: possono farlo solo i membri del gruppo %1. Un amministratore la aggiunge con: usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>Non può interrogarlo: è in esecuzione come utente %1, di cui il programma non si fida. Vengono interrogati solo l&apos;agente del servizio (utente vigant) e gli agenti avviati da lei.</translation>
    </message>
    <message>
        <source>Remote access</source>
        <translation>Accesso remoto</translation>
    </message>
    <message>
        <source>Configuration file: %1</source>
        <translation>File di configurazione: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file cannot be read: %1</source>
        <translation>Impossibile leggere il file di configurazione dell&apos;agente: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file has an error: %1. Correct it first; the agent does not start with it.</source>
        <translation>Il file di configurazione dell&apos;agente contiene un errore: %1. Correggerlo prima; con questo file l&apos;agente non si avvia.</translation>
    </message>
    <message>
        <source>Serve viewers on other &amp;computers (TCP with TLS 1.3)</source>
        <translation>Servire i visualizzatori di altri &amp;computer (TCP con TLS 1.3)</translation>
    </message>
    <message>
        <source>Remote p&amp;ort:</source>
        <translation>P&amp;orta remota:</translation>
    </message>
    <message>
        <source>No password is set yet: every login is refused.</source>
        <translation>Nessuna password impostata: ogni accesso viene rifiutato.</translation>
    </message>
    <message>
        <source>A password is set.</source>
        <translation>È impostata una password.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Nuova password:</translation>
    </message>
    <message>
        <source>Re&amp;peat the new password:</source>
        <translation>&amp;Ripeti la nuova password:</translation>
    </message>
    <message>
        <source>Stored as a salted hash, never as the password. A running agent takes a new password at the next login; empty fields keep the password.</source>
        <translation>Memorizzata come hash con sale, mai come password. Un agente in esecuzione usa la nuova password al prossimo accesso; i campi vuoti mantengono la password.</translation>
    </message>
    <message>
        <source>Only root, or a user who may write %1, changes the agent&apos;s remote access: you see it read-only. To change it, open this dialog as root (ostero /CONFIG:SharedMem).</source>
        <translation>Solo root, o un utente che può scrivere %1, modifica l&apos;accesso remoto dell&apos;agente: lo vedi in sola lettura. Per modificarlo, apri questa finestra come root (ostero /CONFIG:SharedMem).</translation>
    </message>
    <message>
        <source>The file does not exist yet: OK makes it when you change something.</source>
        <translation>Il file non esiste ancora: OK lo crea quando modifichi qualcosa.</translation>
    </message>
    <message>
        <source>The file does not exist: the agent runs without remote access.</source>
        <translation>Il file non esiste: l&apos;agente funziona senza accesso remoto.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is restarted: systemctl restart vigant.service</source>
        <translation>L&apos;agente applica una modifica dell&apos;accesso remoto o della porta al riavvio: systemctl restart vigant.service</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is started again: end it and start it once more.</source>
        <translation>L&apos;agente applica una modifica dell&apos;accesso remoto o della porta al prossimo avvio: terminarlo e avviarlo di nuovo.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it starts.</source>
        <translation>L&apos;agente applica una modifica dell&apos;accesso remoto o della porta all&apos;avvio.</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>Le due nuove password non coincidono.</translation>
    </message>
    <message>
        <source>The password may hold only characters of Western European languages (Windows-1252): the viewers cannot send others.</source>
        <translation>La password può contenere solo caratteri delle lingue dell&apos;Europa occidentale (Windows-1252): i visualizzatori non possono inviarne altri.</translation>
    </message>
    <message>
        <source>Remote access needs a password: type a new one.</source>
        <translation>L&apos;accesso remoto richiede una password: digitane una nuova.</translation>
    </message>
    <message>
        <source>The password could not be stored: %1</source>
        <translation>Impossibile memorizzare la password: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration could not be stored: %1</source>
        <translation>Impossibile memorizzare la configurazione dell&apos;agente: %1</translation>
    </message>
</context>
</TS>
