<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Informations de base</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Périphériques matériels</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Informations système</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Résultats des tests</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Logiciels préinstallés</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Capteurs et utilisation</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Journal des capteurs</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>Informations iAMT</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>Informations IPMI</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>Informations SNMP</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Vue d&apos;ensemble du système</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Modules du programme</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>Lecture des capteurs et de l&apos;utilisation</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Système d&apos;exploitation</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date/heure</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nom du système</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Numéro de série du système</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Aucune information disponible</translation>
    </message>
    <message>
        <source>Saving report...</source>
        <translation>Enregistrement du rapport...</translation>
    </message>
    <message>
        <source>Taveric Reports (*.trp)</source>
        <translation>Rapports Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Export to HTML document...</source>
        <translation>Exportation vers un document HTML...</translation>
    </message>
    <message>
        <source>HTML documents (*.htm)</source>
        <translation>Documents HTML (*.htm)</translation>
    </message>
    <message>
        <source>Export to MIME HTML document...</source>
        <translation>Exportation vers un document HTML MIME...</translation>
    </message>
    <message>
        <source>MIME HTML documents (*.mht)</source>
        <translation>Documents HTML MIME (*.mht)</translation>
    </message>
    <message>
        <source>Export to XML document...</source>
        <translation>Exportation vers un document XML...</translation>
    </message>
    <message>
        <source>XML documents (*.xml)</source>
        <translation>Documents XML (*.xml)</translation>
    </message>
    <message>
        <source>Export to JSON document...</source>
        <translation>Exportation vers un document JSON...</translation>
    </message>
    <message>
        <source>JSON documents (*.json)</source>
        <translation>Documents JSON (*.json)</translation>
    </message>
    <message>
        <source>Export to textfile...</source>
        <translation>Exportation vers un fichier texte...</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>Textfiles (*.csv)</source>
        <translation>Fichiers texte (*.csv)</translation>
    </message>
    <message>
        <source>Export to grafikfile...</source>
        <translation>Exportation vers un fichier image...</translation>
    </message>
    <message>
        <source>Grafikfiles (*.wmf)</source>
        <translation>Fichiers image (*.wmf)</translation>
    </message>
    <message>
        <source>Export to Word document...</source>
        <translation>Exportation vers un document Word...</translation>
    </message>
    <message>
        <source>Word documents (*.docx)</source>
        <translation>Documents Word (*.docx)</translation>
    </message>
    <message>
        <source>Password is invalid...</source>
        <translation>Le mot de passe n&apos;est pas valide...</translation>
    </message>
    <message>
        <source>Username or password is invalid...</source>
        <translation>Le nom d&apos;utilisateur ou le mot de passe n&apos;est pas valide...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Impossible de charger la bibliothèque &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Point d&apos;entrée de la fonction &apos;%s&apos; introuvable dans la bibliothèque &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>Le fichier &apos;%s&apos; est dans un format plus récent. Mettez le programme à jour pour lire ce fichier.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>Le fichier &apos;%s&apos; n&apos;est pas un fichier de rapport valide, ou il est endommagé !</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>Obtention des informations...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>Initialisation du module %s...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>Analyse des périphériques matériels...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>Analyse des informations système...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Déconnecté...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Impossible de se connecter à Taveric Vigant. Vérifiez que Taveric Vigant s&apos;exécute en tant que service ou application.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>Lecture des résultats des tests...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>Lecture du journal des capteurs</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Une erreur s&apos;est produite lors de la lecture du journal des capteurs &apos;%s&apos; : %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Message d&apos;erreur reçu du service Taveric Vigant : %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Message d&apos;erreur reçu de l&apos;hôte distant &apos;%s&apos; : %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Erreur lors de la requête à l&apos;hôte distant &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>Le service %s a cessé de fonctionner. Redémarrer le service ?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>Démarrage du service &apos;%s&apos;...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Réponse non valide reçue : %s</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>Fichier &apos;%s&apos; introuvable</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Texte &apos;%s&apos; introuvable</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Aucune entrée d&apos;erreur trouvée</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Aucun avertissement trouvé</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>Aucune autre occurrence du texte</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Aucune autre entrée d&apos;erreur trouvée</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Aucun autre avertissement trouvé</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Dossier &apos;%s&apos; introuvable</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Aucune différence trouvée !</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Aucune autre différence trouvée !</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Aucune différence précédente trouvée</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Erreur lors de la requête au service Taveric Vigant par la mémoire partagée.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Délai dépassé lors de la requête au service Taveric Vigant par la mémoire partagée.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Délai dépassé lors de la requête au service Taveric Vigant par la mémoire partagée. Le service est bloqué.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;.</source>
        <translation>Impossible d&apos;accéder à distance à l&apos;hôte &apos;%s&apos;.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;. %s</source>
        <translation>Impossible d&apos;accéder à distance à l&apos;hôte &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Connecting host %s...</source>
        <translation>Connexion à l&apos;hôte %s...</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be read: %s</source>
        <translation>Impossible de lire la liste des appareils &apos;%s&apos; : %s</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be written: %s</source>
        <translation>Impossible d&apos;écrire la liste des appareils &apos;%s&apos; : %s</translation>
    </message>
    <message>
        <source>In the device list &apos;%s&apos;, &quot;%s&quot; of the device &apos;%s&apos; is not a number: &apos;%s&apos;</source>
        <translation>Dans la liste des appareils &apos;%s&apos;, &quot;%s&quot; de l&apos;appareil &apos;%s&apos; n&apos;est pas un nombre : &apos;%s&apos;</translation>
    </message>
    <message>
        <source>The Wake-on-LAN port &apos;%s&apos; is not a number from 0 to 65535</source>
        <translation>Le port Wake-on-LAN &apos;%s&apos; n&apos;est pas un nombre compris entre 0 et 65535</translation>
    </message>
    <message>
        <source>A device needs a name or an IP address</source>
        <translation>Un appareil doit avoir un nom ou une adresse IP</translation>
    </message>
    <message>
        <source>A device named &apos;%s&apos; is already in the list</source>
        <translation>Un appareil nommé &apos;%s&apos; figure déjà dans la liste</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; already exists. Overwrite this file?</source>
        <translation>Le fichier &apos;%s&apos; existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;enregistrement du fichier &apos;%s&apos;</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;
%s</source>
        <translation>Une erreur s&apos;est produite lors de l&apos;enregistrement du fichier &apos;%s&apos;
%s</translation>
    </message>
    <message>
        <source>Error executing command &apos;%s&apos;, errorcode %d</source>
        <translation>Erreur lors de l&apos;exécution de la commande &apos;%s&apos;, code d&apos;erreur %d</translation>
    </message>
    <message>
        <source>Error while executing program &apos;%s&apos;. %s</source>
        <translation>Erreur lors de l&apos;exécution du programme &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Cannot write report. Directory &apos;%s&apos; not found</source>
        <translation>Impossible d&apos;écrire le rapport. Dossier &apos;%s&apos; introuvable</translation>
    </message>
    <message>
        <source>Error in iAMT query to remote host &apos;%s&apos;. %s</source>
        <translation>Erreur lors de la requête iAMT à l&apos;hôte distant &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in IPMI query to remote host &apos;%s&apos;. %s</source>
        <translation>Erreur lors de la requête IPMI à l&apos;hôte distant &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in SNMP query to remote host &apos;%s&apos;. %s</source>
        <translation>Erreur lors de la requête SNMP à l&apos;hôte distant &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Scanning iAMT information</source>
        <translation>Lecture des informations iAMT</translation>
    </message>
    <message>
        <source>Scanning IPMI information</source>
        <translation>Lecture des informations IPMI</translation>
    </message>
    <message>
        <source>Scanning SNMP information</source>
        <translation>Lecture des informations SNMP</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Allumer</translation>
    </message>
    <message>
        <source>Sending command...</source>
        <translation>Envoi de la commande...</translation>
    </message>
    <message>
        <source>Wake up command was sent to host &apos;%s&apos;</source>
        <translation>La commande de réveil a été envoyée à l&apos;hôte &apos;%s&apos;</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>Veille</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Veille prolongée</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>S0: working</source>
        <translation>S0 : en fonctionnement</translation>
    </message>
    <message>
        <source>S1: clock stopped, context ok</source>
        <translation>S1 : horloge arrêtée, contexte conservé</translation>
    </message>
    <message>
        <source>S2: clock stopped, context lost</source>
        <translation>S2 : horloge arrêtée, contexte perdu</translation>
    </message>
    <message>
        <source>S3: suspend-to-RAM</source>
        <translation>S3 : mise en veille (suspend-to-RAM)</translation>
    </message>
    <message>
        <source>S4: suspend-to-Disk</source>
        <translation>S4 : veille prolongée (suspend-to-Disk)</translation>
    </message>
    <message>
        <source>S5: soft off</source>
        <translation>S5 : arrêt logiciel</translation>
    </message>
    <message>
        <source>S4/S5: soft off, either S4 or S5</source>
        <translation>S4/S5 : arrêt logiciel, S4 ou S5</translation>
    </message>
    <message>
        <source>G3: mechanical off</source>
        <translation>G3 : arrêt mécanique</translation>
    </message>
    <message>
        <source>S1-S3: sleeping</source>
        <translation>S1-S3 : en veille</translation>
    </message>
    <message>
        <source>S1-S4: sleeping</source>
        <translation>S1-S4 : en veille</translation>
    </message>
    <message>
        <source>soft off by override</source>
        <translation>arrêt logiciel forcé</translation>
    </message>
    <message>
        <source>legacy on</source>
        <translation>allumé (mode hérité)</translation>
    </message>
    <message>
        <source>legacy soft-off</source>
        <translation>arrêt logiciel (mode hérité)</translation>
    </message>
</context>
<context>
    <name>TExport</name>
    <message>
        <source>Expand all</source>
        <translation>Tout développer</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Journal des capteurs</translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Tout réduire</translation>
    </message>
    <message>
        <source>The names of actual companies and products mentioned herein may be the trademarks of their respective owners.</source>
        <translation>Les noms de sociétés et de produits réels mentionnés ici peuvent être des marques de leurs propriétaires respectifs.</translation>
    </message>
    <message>
        <source>Writing data: %s</source>
        <translation>Écriture des données : %s</translation>
    </message>
    <message>
        <source>Creating document...</source>
        <translation>Création du document...</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; not found</source>
        <translation>Modèle Word &apos;%s&apos; introuvable</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; is damaged or no Word template</source>
        <translation>Le modèle Word &apos;%s&apos; est endommagé ou n&apos;est pas un modèle Word</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; has no paragraph style &apos;%s&apos;</source>
        <translation>Le modèle Word &apos;%s&apos; n&apos;a pas de style de paragraphe &apos;%s&apos;</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Rapport Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Rapport Sobrane (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TDevicePane</name>
    <message>
        <source>Add Device...</source>
        <translation>Ajouter un appareil...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Retirer de cette liste</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormClientProperties</name>
    <message>
        <source>Device Properties</source>
        <translation>Propriétés de l&apos;appareil</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Remote Access</source>
        <translation>Accès à distance</translation>
    </message>
    <message>
        <source>Devicename:</source>
        <translation>Nom de l&apos;appareil :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>IP address 1:</source>
        <translation>Adresse IP 1 :</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>Adresse MAC :</translation>
    </message>
    <message>
        <source>IP address 2:</source>
        <translation>Adresse IP 2 :</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Groupe :</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Aucun)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Périphérique</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Query Vigant</source>
        <translation>Interroger Vigant</translation>
    </message>
    <message>
        <source>Query iAMT</source>
        <translation>Interroger iAMT</translation>
    </message>
    <message>
        <source>Query IPMI</source>
        <translation>Interroger IPMI</translation>
    </message>
    <message>
        <source>Enable Wakeup on LAN</source>
        <translation>Activer Wake-on-LAN</translation>
    </message>
    <message>
        <source>Enable Configuration</source>
        <translation>Activer la configuration</translation>
    </message>
    <message>
        <source>Enable Remote Desktop</source>
        <translation>Activer le bureau à distance</translation>
    </message>
    <message>
        <source>Query SNMP</source>
        <translation>Interroger SNMP</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Commande :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormExport</name>
    <message>
        <source>Report Assistent</source>
        <translation>Assistant de rapport</translation>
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
        <translation>Version</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>This Assistant helps you to save or export the whole or a part of the report.</source>
        <translation>Cet assistant vous aide à enregistrer ou à exporter tout ou partie du rapport.</translation>
    </message>
    <message>
        <source>Click Next to continue</source>
        <translation>Cliquez sur « Suivant » pour continuer</translation>
    </message>
    <message>
        <source>Please select the fileformat and filename</source>
        <translation>Choisissez le format et le nom du fichier</translation>
    </message>
    <message>
        <source>Export chart only</source>
        <translation>Exporter uniquement le graphique</translation>
    </message>
    <message>
        <source>Fileformat</source>
        <translation>Format de fichier</translation>
    </message>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Rapport Taveric (*.trp)</translation>
    </message>
    <message>
        <source>HTML document (*.htm)</source>
        <translation>Document HTML (*.htm)</translation>
    </message>
    <message>
        <source>MIME HTML document (*.mht)</source>
        <translation>Document HTML MIME (*.mht)</translation>
    </message>
    <message>
        <source>XML document (*.xml)</source>
        <translation>Document XML (*.xml)</translation>
    </message>
    <message>
        <source>JSON document (*.json)</source>
        <translation>Document JSON (*.json)</translation>
    </message>
    <message>
        <source>Textfile (*.csv)</source>
        <translation>Fichier texte (*.csv)</translation>
    </message>
    <message>
        <source>Textfile (*.txt)</source>
        <translation>Fichier texte (*.txt)</translation>
    </message>
    <message>
        <source>Grafikfile (*.wmf)</source>
        <translation>Fichier image (*.wmf)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Document Word (*.docx)</translation>
    </message>
    <message>
        <source>The Word document is written to the file and then opened in the desktop&apos;s word processor.</source>
        <translation>Le document Word est écrit dans le fichier, puis ouvert dans le traitement de texte du bureau.</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Nom du fichier :</translation>
    </message>
    <message>
        <source>Contents of the report:</source>
        <translation>Contenu du rapport :</translation>
    </message>
    <message>
        <source>Additional Commentary:</source>
        <translation>Commentaire supplémentaire :</translation>
    </message>
    <message>
        <source>Date were found, that were marked as &quot;private&quot;. Be careful if you publish private data.</source>
        <translation>Des données marquées comme &quot;privées&quot; ont été trouvées. Soyez prudent si vous publiez des données privées.</translation>
    </message>
    <message>
        <source>Yes, save private information to report</source>
        <translation>Oui, enregistrer les informations privées dans le rapport</translation>
    </message>
    <message>
        <source>Click here to open the report file</source>
        <translation>Cliquez ici pour ouvrir le fichier de rapport</translation>
    </message>
    <message>
        <source>Press OK to close the assistent</source>
        <translation>Cliquez sur « OK » pour fermer l&apos;assistant</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Précédent</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Suivant &gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Report has been saved successfully</source>
        <translation>Le rapport a été enregistré</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informations matérielles et système</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormPowerOptions</name>
    <message>
        <source>Power Options</source>
        <translation>Options d&apos;alimentation</translation>
    </message>
    <message>
        <source>Current Power State:</source>
        <translation>État d&apos;alimentation actuel :</translation>
    </message>
    <message>
        <source>Wake up on LAN</source>
        <translation>Wake-on-LAN</translation>
    </message>
    <message>
        <source>Vigant Power Options</source>
        <translation>Options d&apos;alimentation Vigant</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>iAMT Power Options</source>
        <translation>Options d&apos;alimentation iAMT</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser (reset)</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Éteindre et rallumer</translation>
    </message>
    <message>
        <source>IPMI Power Options</source>
        <translation>Options d&apos;alimentation IPMI</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Allumer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texte :</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Entrées d&apos;&amp;erreur</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>A&amp;vertissements</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Rapport</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Afficher un fichier de rapport</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>Re&amp;cherche</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Parcourir un dossier de fichiers de rapport</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>Informations &amp;système</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Informations matérielles et système</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>Tests &amp;matériels</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Description du programme</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>&amp;Options du programme</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informations et paramètres</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Quitter le programme</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Cliquez ici pour suivre le lien</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Ancienne valeur</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Nouvelle valeur</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Ouvrir un fichier de rapport</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparer</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Comparer avec un second fichier</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Enregistrer ou exporter</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Rechercher un texte ou des entrées dans le rapport</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Rechercher le suivant</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Rechercher l&apos;occurrence suivante</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Comparaison...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Sélectionnez le dossier à examiner :</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Dossier :</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>Entrées d&apos;&amp;erreur</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>A&amp;vertissements</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Vérifier la période</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Examinés : %1, trouvés : %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, recherche annulée</translation>
    </message>
    <message>
        <source>Te&amp;xt:</source>
        <translation>&amp;Texte :</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparer</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Fermer la comparaison</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Options d&apos;alimentation</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Bureau à distance</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Comparer avec un fichier de rapport</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Quitte le mode de comparaison</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Déconnecté...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Comparaison...</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTestsPage</name>
    <message>
        <source>Functiontests</source>
        <translation>Tests de fonctionnement</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Tests de performance</translation>
    </message>
    <message>
        <source>Stresstest</source>
        <translation>Test de charge</translation>
    </message>
    <message>
        <source>Autologon Password:</source>
        <translation>Mot de passe de l&apos;ouverture de session automatique :</translation>
    </message>
    <message>
        <source>&amp;Log sensor informations</source>
        <translation>&amp;Journaliser les capteurs</translation>
    </message>
    <message>
        <source>Some tests read whole disks only with administrator rights</source>
        <translation>Certains tests ne lisent des disques entiers qu&apos;avec les droits d&apos;administrateur</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Automatic R&amp;estarts</source>
        <translation>Redémarrages a&amp;utomatiques</translation>
    </message>
    <message>
        <source>St&amp;art</source>
        <translation>&amp;Démarrer</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Aller à la différence précédente (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Aller à la différence suivante (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Copier le graphique</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Copier le texte</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Développer</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Réduire</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Rechercher le suivant</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Mode débogage</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Différence précédente</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Différence suivante</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
</TS>
