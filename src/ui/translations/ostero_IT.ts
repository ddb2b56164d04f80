<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Informazioni di base</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Dispositivi hardware</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Informazioni di sistema</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Risultati dei test</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Software preinstallato</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Commento</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Sensori e utilizzo</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registro dei sensori</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>Informazioni iAMT</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>Informazioni IPMI</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>Informazioni SNMP</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Panoramica del sistema</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Moduli del programma</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>Lettura di sensori e utilizzo</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Sistema operativo</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/ora</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nome del sistema</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Numero di serie del sistema</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Nessuna informazione disponibile</translation>
    </message>
    <message>
        <source>Saving report...</source>
        <translation>Salvataggio del rapporto...</translation>
    </message>
    <message>
        <source>Taveric Reports (*.trp)</source>
        <translation>Rapporti Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Export to HTML document...</source>
        <translation>Esportazione in un documento HTML...</translation>
    </message>
    <message>
        <source>HTML documents (*.htm)</source>
        <translation>Documenti HTML (*.htm)</translation>
    </message>
    <message>
        <source>Export to MIME HTML document...</source>
        <translation>Esportazione in un documento MIME HTML...</translation>
    </message>
    <message>
        <source>MIME HTML documents (*.mht)</source>
        <translation>Documenti MIME HTML (*.mht)</translation>
    </message>
    <message>
        <source>Export to XML document...</source>
        <translation>Esportazione in un documento XML...</translation>
    </message>
    <message>
        <source>XML documents (*.xml)</source>
        <translation>Documenti XML (*.xml)</translation>
    </message>
    <message>
        <source>Export to JSON document...</source>
        <translation>Esportazione in un documento JSON...</translation>
    </message>
    <message>
        <source>JSON documents (*.json)</source>
        <translation>Documenti JSON (*.json)</translation>
    </message>
    <message>
        <source>Export to textfile...</source>
        <translation>Esportazione in un file di testo...</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>Textfiles (*.csv)</source>
        <translation>File di testo (*.csv)</translation>
    </message>
    <message>
        <source>Export to grafikfile...</source>
        <translation>Esportazione in un file grafico...</translation>
    </message>
    <message>
        <source>Grafikfiles (*.wmf)</source>
        <translation>File grafici (*.wmf)</translation>
    </message>
    <message>
        <source>Export to Word document...</source>
        <translation>Esportazione in un documento Word...</translation>
    </message>
    <message>
        <source>Word documents (*.docx)</source>
        <translation>Documenti Word (*.docx)</translation>
    </message>
    <message>
        <source>Password is invalid...</source>
        <translation>La password non è valida...</translation>
    </message>
    <message>
        <source>Username or password is invalid...</source>
        <translation>Il nome utente o la password non sono validi...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>Il file &apos;%s&apos; è in un formato più recente. Aggiornare il programma per leggere questo file.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>Il file &apos;%s&apos; non è un file di rapporto valido oppure è danneggiato!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>Recupero delle informazioni...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>Inizializzazione del modulo %s...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>Analisi dei dispositivi hardware...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>Analisi delle informazioni di sistema...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Disconnesso...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Impossibile connettersi a Taveric Vigant. Verificare che Taveric Vigant sia in esecuzione come servizio o applicazione.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>Lettura dei risultati dei test...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>Lettura del registro dei sensori</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Errore durante la lettura del file di registro dei sensori &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Messaggio di errore ricevuto dal servizio Taveric Vigant: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Messaggio di errore ricevuto dall&apos;host remoto &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Errore nella richiesta all&apos;host remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>Il servizio %s ha smesso di funzionare. Riavviare il servizio?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>Avvio del servizio &apos;%s&apos;...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Risposta non valida ricevuta: %s</translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Impossibile caricare la libreria &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Punto di ingresso della funzione &apos;%s&apos; non trovato nella libreria &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>File &apos;%s&apos; non trovato</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Testo &apos;%s&apos; non trovato</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Nessuna voce di errore trovata</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Nessun avviso trovato</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>Nessun&apos;altra occorrenza del testo</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Nessun&apos;altra voce di errore trovata</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Nessun altro avviso trovato</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Cartella &apos;%s&apos; non trovata</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Nessuna differenza trovata!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Nessun&apos;altra differenza trovata!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Nessuna differenza precedente trovata</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Errore nella richiesta al servizio Taveric Vigant tramite la memoria condivisa.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Timeout della richiesta al servizio Taveric Vigant tramite la memoria condivisa.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Timeout della richiesta al servizio Taveric Vigant tramite la memoria condivisa. Il servizio è bloccato.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;.</source>
        <translation>Impossibile accedere in remoto all&apos;host &apos;%s&apos;.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;. %s</source>
        <translation>Impossibile accedere in remoto all&apos;host &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Connecting host %s...</source>
        <translation>Connessione all&apos;host %s...</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be read: %s</source>
        <translation>Impossibile leggere l&apos;elenco dei dispositivi &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be written: %s</source>
        <translation>Impossibile scrivere l&apos;elenco dei dispositivi &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>In the device list &apos;%s&apos;, &quot;%s&quot; of the device &apos;%s&apos; is not a number: &apos;%s&apos;</source>
        <translation>Nell&apos;elenco dei dispositivi &apos;%s&apos;, &quot;%s&quot; del dispositivo &apos;%s&apos; non è un numero: &apos;%s&apos;</translation>
    </message>
    <message>
        <source>The Wake-on-LAN port &apos;%s&apos; is not a number from 0 to 65535</source>
        <translation>La porta Wake-on-LAN &apos;%s&apos; non è un numero compreso tra 0 e 65535</translation>
    </message>
    <message>
        <source>A device needs a name or an IP address</source>
        <translation>Un dispositivo deve avere un nome o un indirizzo IP</translation>
    </message>
    <message>
        <source>A device named &apos;%s&apos; is already in the list</source>
        <translation>Un dispositivo di nome &apos;%s&apos; è già presente nell&apos;elenco</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; already exists. Overwrite this file?</source>
        <translation>Il file &apos;%s&apos; esiste già. Sovrascriverlo?</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;</source>
        <translation>Errore durante il salvataggio del file &apos;%s&apos;</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;
%s</source>
        <translation>Errore durante il salvataggio del file &apos;%s&apos;
%s</translation>
    </message>
    <message>
        <source>Error executing command &apos;%s&apos;, errorcode %d</source>
        <translation>Errore durante l&apos;esecuzione del comando &apos;%s&apos;, codice di errore %d</translation>
    </message>
    <message>
        <source>Error while executing program &apos;%s&apos;. %s</source>
        <translation>Errore durante l&apos;esecuzione del programma &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Cannot write report. Directory &apos;%s&apos; not found</source>
        <translation>Impossibile scrivere il rapporto. Cartella &apos;%s&apos; non trovata</translation>
    </message>
    <message>
        <source>Error in iAMT query to remote host &apos;%s&apos;. %s</source>
        <translation>Errore nella richiesta iAMT all&apos;host remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in IPMI query to remote host &apos;%s&apos;. %s</source>
        <translation>Errore nella richiesta IPMI all&apos;host remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in SNMP query to remote host &apos;%s&apos;. %s</source>
        <translation>Errore nella richiesta SNMP all&apos;host remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Scanning iAMT information</source>
        <translation>Lettura delle informazioni iAMT</translation>
    </message>
    <message>
        <source>Scanning IPMI information</source>
        <translation>Lettura delle informazioni IPMI</translation>
    </message>
    <message>
        <source>Scanning SNMP information</source>
        <translation>Lettura delle informazioni SNMP</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Accendi</translation>
    </message>
    <message>
        <source>Sending command...</source>
        <translation>Invio del comando...</translation>
    </message>
    <message>
        <source>Wake up command was sent to host &apos;%s&apos;</source>
        <translation>Il comando di riattivazione è stato inviato all&apos;host &apos;%s&apos;</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Ibernazione</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>S0: working</source>
        <translation>S0: in funzione</translation>
    </message>
    <message>
        <source>S1: clock stopped, context ok</source>
        <translation>S1: clock fermo, contesto conservato</translation>
    </message>
    <message>
        <source>S2: clock stopped, context lost</source>
        <translation>S2: clock fermo, contesto perso</translation>
    </message>
    <message>
        <source>S3: suspend-to-RAM</source>
        <translation>S3: sospensione in RAM</translation>
    </message>
    <message>
        <source>S4: suspend-to-Disk</source>
        <translation>S4: sospensione su disco</translation>
    </message>
    <message>
        <source>S5: soft off</source>
        <translation>S5: spento via software</translation>
    </message>
    <message>
        <source>S4/S5: soft off, either S4 or S5</source>
        <translation>S4/S5: spento via software, S4 o S5</translation>
    </message>
    <message>
        <source>G3: mechanical off</source>
        <translation>G3: spento meccanicamente</translation>
    </message>
    <message>
        <source>S1-S3: sleeping</source>
        <translation>S1-S3: in sospensione</translation>
    </message>
    <message>
        <source>S1-S4: sleeping</source>
        <translation>S1-S4: in sospensione</translation>
    </message>
    <message>
        <source>soft off by override</source>
        <translation>spento per forzatura</translation>
    </message>
    <message>
        <source>legacy on</source>
        <translation>acceso (legacy)</translation>
    </message>
    <message>
        <source>legacy soft-off</source>
        <translation>spento via software (legacy)</translation>
    </message>
</context>
<context>
    <name>TExport</name>
    <message>
        <source>Expand all</source>
        <translation>Espandi tutto</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registro dei sensori</translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Comprimi tutto</translation>
    </message>
    <message>
        <source>The names of actual companies and products mentioned herein may be the trademarks of their respective owners.</source>
        <translation>I nomi di società e prodotti reali qui citati possono essere marchi dei rispettivi proprietari.</translation>
    </message>
    <message>
        <source>Writing data: %s</source>
        <translation>Scrittura dei dati: %s</translation>
    </message>
    <message>
        <source>Creating document...</source>
        <translation>Creazione del documento...</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; not found</source>
        <translation>Modello Word &apos;%s&apos; non trovato</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; is damaged or no Word template</source>
        <translation>Il modello Word &apos;%s&apos; è danneggiato o non è un modello Word</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; has no paragraph style &apos;%s&apos;</source>
        <translation>Il modello Word &apos;%s&apos; non ha lo stile di paragrafo &apos;%s&apos;</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Rapporto Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Rapporto Sobrane (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TDevicePane</name>
    <message>
        <source>Add Device...</source>
        <translation>Aggiungi dispositivo...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Rimuovi da questo elenco</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormClientProperties</name>
    <message>
        <source>Device Properties</source>
        <translation>Proprietà del dispositivo</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Remote Access</source>
        <translation>Accesso remoto</translation>
    </message>
    <message>
        <source>Devicename:</source>
        <translation>Nome del dispositivo:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descrizione:</translation>
    </message>
    <message>
        <source>IP address 1:</source>
        <translation>Indirizzo IP 1:</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>Indirizzo MAC:</translation>
    </message>
    <message>
        <source>IP address 2:</source>
        <translation>Indirizzo IP 2:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppo:</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Nessuno)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoria:</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Periferica</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <source>Query Vigant</source>
        <translation>Interroga Vigant</translation>
    </message>
    <message>
        <source>Query iAMT</source>
        <translation>Interroga iAMT</translation>
    </message>
    <message>
        <source>Query IPMI</source>
        <translation>Interroga IPMI</translation>
    </message>
    <message>
        <source>Enable Wakeup on LAN</source>
        <translation>Attiva Wake-on-LAN</translation>
    </message>
    <message>
        <source>Enable Configuration</source>
        <translation>Attiva la configurazione</translation>
    </message>
    <message>
        <source>Enable Remote Desktop</source>
        <translation>Attiva il desktop remoto</translation>
    </message>
    <message>
        <source>Query SNMP</source>
        <translation>Interroga SNMP</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nome utente:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Comando:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Questo computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormExport</name>
    <message>
        <source>Report Assistent</source>
        <translation>Procedura guidata del rapporto</translation>
    </message>
    <message>
        <source>Ostero Remote</source>
        <translation>Ostero Remote</translation>
    </message>
    <message>
        <source>Ostero</source>
        <translation>Ostero</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Benvenuti</translation>
    </message>
    <message>
        <source>This Assistant helps you to save or export the whole or a part of the report.</source>
        <translation>Questa procedura guidata consente di salvare o esportare tutto il rapporto o una sua parte.</translation>
    </message>
    <message>
        <source>Click Next to continue</source>
        <translation>Fare clic su «Avanti» per continuare</translation>
    </message>
    <message>
        <source>Please select the fileformat and filename</source>
        <translation>Selezionare il formato e il nome del file</translation>
    </message>
    <message>
        <source>Export chart only</source>
        <translation>Esporta solo il grafico</translation>
    </message>
    <message>
        <source>Fileformat</source>
        <translation>Formato file</translation>
    </message>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Rapporto Taveric (*.trp)</translation>
    </message>
    <message>
        <source>HTML document (*.htm)</source>
        <translation>Documento HTML (*.htm)</translation>
    </message>
    <message>
        <source>MIME HTML document (*.mht)</source>
        <translation>Documento MIME HTML (*.mht)</translation>
    </message>
    <message>
        <source>XML document (*.xml)</source>
        <translation>Documento XML (*.xml)</translation>
    </message>
    <message>
        <source>JSON document (*.json)</source>
        <translation>Documento JSON (*.json)</translation>
    </message>
    <message>
        <source>Textfile (*.csv)</source>
        <translation>File di testo (*.csv)</translation>
    </message>
    <message>
        <source>Textfile (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>Grafikfile (*.wmf)</source>
        <translation>File grafico (*.wmf)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Documento Word (*.docx)</translation>
    </message>
    <message>
        <source>The Word document is written to the file and then opened in the desktop&apos;s word processor.</source>
        <translation>Il documento Word viene scritto nel file e poi aperto nell&apos;elaboratore di testi del desktop.</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Nome file:</translation>
    </message>
    <message>
        <source>Contents of the report:</source>
        <translation>Contenuto del rapporto:</translation>
    </message>
    <message>
        <source>Additional Commentary:</source>
        <translation>Commento aggiuntivo:</translation>
    </message>
    <message>
        <source>Date were found, that were marked as &quot;private&quot;. Be careful if you publish private data.</source>
        <translation>Sono stati trovati dati contrassegnati come &quot;privati&quot;. Prestare attenzione se si pubblicano dati privati.</translation>
    </message>
    <message>
        <source>Yes, save private information to report</source>
        <translation>Sì, salva le informazioni private nel rapporto</translation>
    </message>
    <message>
        <source>Click here to open the report file</source>
        <translation>Fare clic qui per aprire il file di rapporto</translation>
    </message>
    <message>
        <source>Press OK to close the assistent</source>
        <translation>Fare clic su «OK» per chiudere la procedura guidata</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Indietro</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Avanti &gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Report has been saved successfully</source>
        <translation>Il rapporto è stato salvato</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informazioni su hardware e sistema</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormPowerOptions</name>
    <message>
        <source>Power Options</source>
        <translation>Opzioni di alimentazione</translation>
    </message>
    <message>
        <source>Current Power State:</source>
        <translation>Stato di alimentazione attuale:</translation>
    </message>
    <message>
        <source>Wake up on LAN</source>
        <translation>Wake-on-LAN</translation>
    </message>
    <message>
        <source>Vigant Power Options</source>
        <translation>Opzioni di alimentazione Vigant</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Riavvia</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Arresta</translation>
    </message>
    <message>
        <source>iAMT Power Options</source>
        <translation>Opzioni di alimentazione iAMT</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Spegni e riaccendi</translation>
    </message>
    <message>
        <source>IPMI Power Options</source>
        <translation>Opzioni di alimentazione IPMI</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Accendi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Testo:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Voci di &amp;errore</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>A&amp;vvisi</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Avvia</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Rapporto</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Visualizza un file di rapporto</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Cerca</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Cerca in una cartella di file di rapporto</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>Informazioni di &amp;sistema</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Informazioni su hardware e sistema</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>Test &amp;hardware</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Descrizione del programma</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>&amp;Opzioni del programma</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informazioni e impostazioni</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Esci dal programma</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Fare clic qui per aprire il collegamento</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Valore precedente</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Nuovo valore</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Apri un file di rapporto</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Confronta</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Confronta con un secondo file</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Salva o esporta</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Cerca un testo o delle voci nel rapporto</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Trova successivo</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Trova l&apos;occorrenza successiva</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Confronto in corso...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Selezionare la cartella da esaminare:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Cartella:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Voci di &amp;errore</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>A&amp;vvisi</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Verifica intervallo di date</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inizio:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fine:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Ultima modifica</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copia negli appunti</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Esaminati: %1, trovati: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, ricerca annullata</translation>
    </message>
    <message>
        <source>Te&amp;xt:</source>
        <translation>&amp;Testo:</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Confronta</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Chiudi confronto</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Opzioni di alimentazione</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Desktop remoto</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Confronta con un file di rapporto</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Chiude la modalità di confronto</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Disconnesso...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Confronto in corso...</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Questo computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Questo computer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTestsPage</name>
    <message>
        <source>Functiontests</source>
        <translation>Test funzionali</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Stresstest</source>
        <translation>Stress test</translation>
    </message>
    <message>
        <source>Autologon Password:</source>
        <translation>Password per l&apos;accesso automatico:</translation>
    </message>
    <message>
        <source>&amp;Log sensor informations</source>
        <translation>Re&amp;gistra i dati dei sensori</translation>
    </message>
    <message>
        <source>Some tests read whole disks only with administrator rights</source>
        <translation>Alcuni test leggono interi dischi solo con i diritti di amministratore</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Automatic R&amp;estarts</source>
        <translation>Riavvii a&amp;utomatici</translation>
    </message>
    <message>
        <source>St&amp;art</source>
        <translation>A&amp;vvia</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Vai alla differenza precedente (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successiva</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Vai alla differenza successiva (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Copia grafico</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Copia testo</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copia negli appunti</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Espandi</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Comprimi</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Trova successivo</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Modalità debug</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Differenza precedente</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Differenza successiva</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
</context>
</TS>
