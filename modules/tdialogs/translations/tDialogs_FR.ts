<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>Le port doit être un nombre entier de 1 à 65535.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>Le délai d&apos;attente des requêtes doit être un nombre entier de millisecondes de 1 à %1.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>La langue doit être l&apos;une de %1, ou vide pour la langue du bureau.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Une valeur ne peut contenir ni guillemets doubles ni sauts de ligne.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>Les paramètres n&apos;ont pas pu être enregistrés. Vérifiez que le fichier des paramètres est accessible en écriture.</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation>Connexion à distance</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Hôte :</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>Aucun hôte n&apos;est indiqué : l&apos;appareil n&apos;a ni nom d&apos;hôte ni adresse.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; n&apos;est ni une adresse IP ni un nom d&apos;hôte valide.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>Mot de passe de l&apos;&amp;agent :</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>Afficher le mot de pa&amp;sse</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port :</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Délai d&apos;attente des requêtes (ms) :</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Oublier</translation>
    </message>
    <message>
        <source>Forget the pinned certificate when you press OK: the next connection pins the certificate the host offers then. Only do this when the host&apos;s agent was set up again.</source>
        <translation>Oublier le certificat épinglé en cliquant sur OK : la prochaine connexion épingle le certificat que l&apos;hôte présente alors. À faire seulement si l&apos;agent de l&apos;hôte a été réinstallé.</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Certificat :</translation>
    </message>
    <message>
        <source>The pinned certificates cannot be read: %1</source>
        <translation>Impossible de lire les certificats épinglés : %1</translation>
    </message>
    <message>
        <source>None pinned yet: the next connection pins the certificate the host offers.</source>
        <translation>Aucun épinglé pour l&apos;instant : la prochaine connexion épingle le certificat que l&apos;hôte présente.</translation>
    </message>
    <message>
        <source>%1
Forgotten when you press OK: the next connection pins the certificate the host offers then.</source>
        <translation>%1
Oublié en cliquant sur OK : la prochaine connexion épingle le certificat que l&apos;hôte présente alors.</translation>
    </message>
    <message>
        <source>The pinned certificate could not be forgotten: %1</source>
        <translation>Le certificat épinglé n&apos;a pas pu être oublié : %1</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Options du programme</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, version %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Langue de l&apos;interface :</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automatique (la langue du bureau)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>&amp;Port distant :</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Délai d&apos;attente des requêtes (ms) :</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d&apos;&amp;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Le nom d&apos;utilisateur contient des caractères qui ne peuvent pas être transmis. N&apos;utilisez que des caractères d&apos;Europe occidentale.</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>Le mot de passe contient des caractères qui ne peuvent pas être transmis. N&apos;utilisez que des caractères d&apos;Europe occidentale.</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>Il n&apos;y a pas de section de paramètres &apos;%1&apos; sous %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Paramètres sous %1. Modifiez une valeur dans la colonne Valeur ; elle est enregistrée comme deuxième champ de son enregistrement.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(non enregistré)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant sur cet ordinateur</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Délai d&apos;attente des requêtes (ms) :</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>Taveric Vigant ne s&apos;exécute pas sur cet ordinateur. Le programme lit lui-même les informations de cet ordinateur, sans les capteurs.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>Taveric Vigant s&apos;exécute sur cet ordinateur.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>Il s&apos;exécute en tant que service vigant.service (utilisateur %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>Le service vigant.service est en cours de démarrage.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>Il a été démarré à la main par l&apos;utilisateur %1 ; le service vigant.service est installé mais arrêté.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>Le service vigant.service est installé mais arrêté. Un administrateur le démarre avec : systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>Il a été démarré à la main par l&apos;utilisateur %1.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>Le service vigant.service n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>Vous pouvez l&apos;interroger : le programme affiche ses informations, capteurs compris.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>Vous ne pouvez pas l&apos;interroger : il ne sert que l&apos;utilisateur %1, qui l&apos;a démarré.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>Vous ne pouvez pas encore l&apos;interroger : vous avez été ajouté au groupe %1. Déconnectez-vous puis reconnectez-vous pour l&apos;utiliser.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>Vous ne pouvez pas l&apos;interroger : seuls les membres du groupe %1 le peuvent. Un administrateur vous ajoute avec : usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>Vous ne pouvez pas l&apos;interroger : il s&apos;exécute sous l&apos;utilisateur %1, auquel le programme ne fait pas confiance. Seuls l&apos;agent du service (utilisateur vigant) et les agents que vous démarrez vous-même sont interrogés.</translation>
    </message>
    <message>
        <source>Remote access</source>
        <translation>Accès à distance</translation>
    </message>
    <message>
        <source>Configuration file: %1</source>
        <translation>Fichier de configuration : %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file cannot be read: %1</source>
        <translation>Impossible de lire le fichier de configuration de l&apos;agent : %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file has an error: %1. Correct it first; the agent does not start with it.</source>
        <translation>Le fichier de configuration de l&apos;agent contient une erreur : %1. Corrigez-la d&apos;abord ; l&apos;agent ne démarre pas avec ce fichier.</translation>
    </message>
    <message>
        <source>Serve viewers on other &amp;computers (TCP with TLS 1.3)</source>
        <translation>Servir les visionneuses d&apos;autres &amp;ordinateurs (TCP avec TLS 1.3)</translation>
    </message>
    <message>
        <source>Remote p&amp;ort:</source>
        <translation>&amp;Port distant :</translation>
    </message>
    <message>
        <source>No password is set yet: every login is refused.</source>
        <translation>Aucun mot de passe n&apos;est encore défini : toute connexion est refusée.</translation>
    </message>
    <message>
        <source>A password is set.</source>
        <translation>Un mot de passe est défini.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Nouveau mot de passe :</translation>
    </message>
    <message>
        <source>Re&amp;peat the new password:</source>
        <translation>&amp;Répéter le nouveau mot de passe :</translation>
    </message>
    <message>
        <source>Stored as a salted hash, never as the password. A running agent takes a new password at the next login; empty fields keep the password.</source>
        <translation>Enregistré sous forme de hachage salé, jamais en clair. Un agent en cours d&apos;exécution prend le nouveau mot de passe à la connexion suivante ; des champs vides conservent le mot de passe.</translation>
    </message>
    <message>
        <source>Only root, or a user who may write %1, changes the agent&apos;s remote access: you see it read-only. To change it, open this dialog as root (ostero /CONFIG:SharedMem).</source>
        <translation>Seul root, ou un utilisateur autorisé à écrire %1, modifie l&apos;accès à distance de l&apos;agent : vous le voyez en lecture seule. Pour le modifier, ouvrez cette boîte de dialogue en tant que root (ostero /CONFIG:SharedMem).</translation>
    </message>
    <message>
        <source>The file does not exist yet: OK makes it when you change something.</source>
        <translation>Le fichier n&apos;existe pas encore : OK le crée si vous modifiez quelque chose.</translation>
    </message>
    <message>
        <source>The file does not exist: the agent runs without remote access.</source>
        <translation>Le fichier n&apos;existe pas : l&apos;agent fonctionne sans accès à distance.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is restarted: systemctl restart vigant.service</source>
        <translation>L&apos;agent prend en compte un changement d&apos;accès à distance ou de port à son redémarrage : systemctl restart vigant.service</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is started again: end it and start it once more.</source>
        <translation>L&apos;agent prend en compte un changement d&apos;accès à distance ou de port au prochain démarrage : arrêtez-le et relancez-le.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it starts.</source>
        <translation>L&apos;agent prend en compte un changement d&apos;accès à distance ou de port à son démarrage.</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>Les deux nouveaux mots de passe diffèrent.</translation>
    </message>
    <message>
        <source>The password may hold only characters of Western European languages (Windows-1252): the viewers cannot send others.</source>
        <translation>Le mot de passe ne peut contenir que des caractères des langues d&apos;Europe occidentale (Windows-1252) : les visionneuses ne peuvent pas en envoyer d&apos;autres.</translation>
    </message>
    <message>
        <source>Remote access needs a password: type a new one.</source>
        <translation>L&apos;accès à distance nécessite un mot de passe : saisissez-en un nouveau.</translation>
    </message>
    <message>
        <source>The password could not be stored: %1</source>
        <translation>Le mot de passe n&apos;a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration could not be stored: %1</source>
        <translation>La configuration de l&apos;agent n&apos;a pas pu être enregistrée : %1</translation>
    </message>
</context>
</TS>
