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
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informations matérielles et système</translation>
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
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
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
