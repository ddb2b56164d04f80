<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>TCheckTexts</name>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>A porta tem de ser um número inteiro de 1 a 65535.</translation>
    </message>
    <message>
        <source>The query time-out must be a whole number of milliseconds from 1 to %1.</source>
        <translation>O tempo limite das consultas tem de ser um número inteiro de milissegundos de 1 a %1.</translation>
    </message>
    <message>
        <source>The language must be one of %1, or empty for the language of the desktop.</source>
        <translation>O idioma tem de ser um de %1, ou vazio para o idioma do ambiente de trabalho.</translation>
    </message>
    <message>
        <source>A value cannot hold double quotes or line breaks.</source>
        <translation>Um valor não pode conter aspas duplas nem quebras de linha.</translation>
    </message>
    <message>
        <source>The settings could not be stored. Please check that the settings file can be written.</source>
        <translation>Não foi possível guardar as definições. Verifique se o ficheiro de definições pode ser escrito.</translation>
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
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TIpConfigDialog</name>
    <message>
        <source>Remote connection</source>
        <translation>Ligação remota</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Anfitrião:</translation>
    </message>
    <message>
        <source>No host is given: the device has no host name or address.</source>
        <translation>Nenhum anfitrião indicado: o dispositivo não tem nome de anfitrião nem endereço.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither an IP address nor a valid host name.</source>
        <translation>&apos;%1&apos; não é um endereço IP nem um nome de anfitrião válido.</translation>
    </message>
    <message>
        <source>Agent p&amp;assword:</source>
        <translation>Palavra-passe do a&amp;gente:</translation>
    </message>
    <message>
        <source>&amp;Show the password</source>
        <translation>&amp;Mostrar a palavra-passe</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Porta:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tempo limite das consultas (ms):</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Esquecer</translation>
    </message>
    <message>
        <source>Forget the pinned certificate when you press OK: the next connection pins the certificate the host offers then. Only do this when the host&apos;s agent was set up again.</source>
        <translation>Esquecer o certificado fixado ao premir OK: a próxima ligação fixa o certificado que o anfitrião oferecer então. Faça-o apenas se o agente do anfitrião tiver sido reinstalado.</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Certificado:</translation>
    </message>
    <message>
        <source>The pinned certificates cannot be read: %1</source>
        <translation>Não é possível ler os certificados fixados: %1</translation>
    </message>
    <message>
        <source>None pinned yet: the next connection pins the certificate the host offers.</source>
        <translation>Nenhum fixado ainda: a próxima ligação fixa o certificado que o anfitrião oferecer.</translation>
    </message>
    <message>
        <source>%1
Forgotten when you press OK: the next connection pins the certificate the host offers then.</source>
        <translation>%1
Será esquecido ao premir OK: a próxima ligação fixa o certificado que o anfitrião oferecer então.</translation>
    </message>
    <message>
        <source>The pinned certificate could not be forgotten: %1</source>
        <translation>Não foi possível esquecer o certificado fixado: %1</translation>
    </message>
</context>
<context>
    <name>TOptionsDialog</name>
    <message>
        <source>Program options</source>
        <translation>Opções do programa</translation>
    </message>
    <message>
        <source>Taveric Ostero</source>
        <translation>Taveric Ostero</translation>
    </message>
    <message>
        <source>Taveric Ostero, version %1</source>
        <translation>Taveric Ostero, versão %1</translation>
    </message>
    <message>
        <source>Interface &amp;language:</source>
        <translation>&amp;Idioma da interface:</translation>
    </message>
    <message>
        <source>Automatic (the language of the desktop)</source>
        <translation>Automático (o idioma do ambiente de trabalho)</translation>
    </message>
    <message>
        <source>Remote &amp;port:</source>
        <translation>&amp;Porta remota:</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tempo limite das consultas (ms):</translation>
    </message>
</context>
<context>
    <name>TPasswordDialog</name>
    <message>
        <source>Logon</source>
        <translation>Início de sessão</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nome de &amp;utilizador:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Palavra-passe:</translation>
    </message>
    <message>
        <source>The user name contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>O nome de utilizador contém caracteres que não podem ser transmitidos. Utilize apenas caracteres da Europa Ocidental.</translation>
    </message>
    <message>
        <source>The password contains characters that cannot be passed on. Please use Western European characters only.</source>
        <translation>A palavra-passe contém caracteres que não podem ser transmitidos. Utilize apenas caracteres da Europa Ocidental.</translation>
    </message>
</context>
<context>
    <name>TRegConfigDialog</name>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>There is no settings section &apos;%1&apos; under %2.</source>
        <translation>Não existe nenhuma secção de definições &apos;%1&apos; em %2.</translation>
    </message>
    <message>
        <source>Settings under %1. Change a value in the column Value; it is stored as the second field of its record.</source>
        <translation>Definições em %1. Altere um valor na coluna Valor; é guardado como o segundo campo do respetivo registo.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Chave</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registo</translation>
    </message>
    <message>
        <source>(not stored)</source>
        <translation>(não guardado)</translation>
    </message>
</context>
<context>
    <name>TSharedMemConfigDialog</name>
    <message>
        <source>Taveric Vigant on this computer</source>
        <translation>Taveric Vigant neste computador</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Query &amp;time-out (ms):</source>
        <translation>&amp;Tempo limite das consultas (ms):</translation>
    </message>
    <message>
        <source>Taveric Vigant is not running on this computer. The viewer reads this computer&apos;s information itself, without sensors.</source>
        <translation>O Taveric Vigant não está em execução neste computador. O programa lê ele próprio as informações deste computador, sem sensores.</translation>
    </message>
    <message>
        <source>Taveric Vigant is running on this computer.</source>
        <translation>O Taveric Vigant está em execução neste computador.</translation>
    </message>
    <message>
        <source>It runs as the service vigant.service (user %1).</source>
        <translation>É executado como o serviço vigant.service (utilizador %1).</translation>
    </message>
    <message>
        <source>The service vigant.service is starting.</source>
        <translation>O serviço vigant.service está a iniciar.</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1; the service vigant.service is installed but stopped.</source>
        <translation>Foi iniciado manualmente pelo utilizador %1; o serviço vigant.service está instalado mas parado.</translation>
    </message>
    <message>
        <source>The service vigant.service is installed but stopped. An administrator starts it with: systemctl start vigant.service</source>
        <translation>O serviço vigant.service está instalado mas parado. Um administrador inicia-o com: systemctl start vigant.service</translation>
    </message>
    <message>
        <source>It was started by hand by the user %1.</source>
        <translation>Foi iniciado manualmente pelo utilizador %1.</translation>
    </message>
    <message>
        <source>The service vigant.service is not installed.</source>
        <translation>O serviço vigant.service não está instalado.</translation>
    </message>
    <message>
        <source>You may query it: the viewer shows its information, sensors included.</source>
        <translation>Pode consultá-lo: o programa mostra as suas informações, incluindo os sensores.</translation>
    </message>
    <message>
        <source>You may not query it: it serves only the user %1, who started it.</source>
        <translation>Não pode consultá-lo: serve apenas o utilizador %1, que o iniciou.</translation>
    </message>
    <message>
        <source>You may not query it yet: you were added to the group %1. Log out and in again to use it.</source>
        <translation>Ainda não pode consultá-lo: foi adicionado ao grupo %1. Termine a sessão e inicie-a de novo para o utilizar.</translation>
    </message>
    <message>
        <source>You may not query it: only members of the group %1 may. An administrator adds you with: usermod -aG %1 %2</source>
        <translation>Não pode consultá-lo: só os membros do grupo %1 podem. Um administrador adiciona-o com: usermod -aG %1 %2</translation>
    </message>
    <message>
        <source>You may not query it: it runs as the user %1, whom the viewer does not trust. Only the service&apos;s agent (user vigant) and agents you start yourself are queried.</source>
        <translation>Não pode consultá-lo: é executado como o utilizador %1, em quem o programa não confia. Só são consultados o agente do serviço (utilizador vigant) e os agentes que o próprio utilizador inicia.</translation>
    </message>
    <message>
        <source>Remote access</source>
        <translation>Acesso remoto</translation>
    </message>
    <message>
        <source>Configuration file: %1</source>
        <translation>Ficheiro de configuração: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file cannot be read: %1</source>
        <translation>Não é possível ler o ficheiro de configuração do agente: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration file has an error: %1. Correct it first; the agent does not start with it.</source>
        <translation>O ficheiro de configuração do agente tem um erro: %1. Corrija-o primeiro; com ele o agente não arranca.</translation>
    </message>
    <message>
        <source>Serve viewers on other &amp;computers (TCP with TLS 1.3)</source>
        <translation>Servir visualizadores de outros &amp;computadores (TCP com TLS 1.3)</translation>
    </message>
    <message>
        <source>Remote p&amp;ort:</source>
        <translation>P&amp;orta remota:</translation>
    </message>
    <message>
        <source>No password is set yet: every login is refused.</source>
        <translation>Ainda não há palavra-passe: todos os inícios de sessão são recusados.</translation>
    </message>
    <message>
        <source>A password is set.</source>
        <translation>Está definida uma palavra-passe.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Palavra-passe:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Nova palavra-passe:</translation>
    </message>
    <message>
        <source>Re&amp;peat the new password:</source>
        <translation>&amp;Repetir a nova palavra-passe:</translation>
    </message>
    <message>
        <source>Stored as a salted hash, never as the password. A running agent takes a new password at the next login; empty fields keep the password.</source>
        <translation>Guardada como hash com sal, nunca como palavra-passe. Um agente em execução adota a nova palavra-passe no próximo início de sessão; campos vazios mantêm a palavra-passe.</translation>
    </message>
    <message>
        <source>Only root, or a user who may write %1, changes the agent&apos;s remote access: you see it read-only. To change it, open this dialog as root (ostero /CONFIG:SharedMem).</source>
        <translation>Só o root, ou um utilizador que possa escrever %1, altera o acesso remoto do agente: vê-o apenas para leitura. Para o alterar, abra esta caixa de diálogo como root (ostero /CONFIG:SharedMem).</translation>
    </message>
    <message>
        <source>The file does not exist yet: OK makes it when you change something.</source>
        <translation>O ficheiro ainda não existe: OK cria-o quando alterar algo.</translation>
    </message>
    <message>
        <source>The file does not exist: the agent runs without remote access.</source>
        <translation>O ficheiro não existe: o agente funciona sem acesso remoto.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is restarted: systemctl restart vigant.service</source>
        <translation>O agente aplica uma alteração do acesso remoto ou da porta ao reiniciar: systemctl restart vigant.service</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it is started again: end it and start it once more.</source>
        <translation>O agente aplica uma alteração do acesso remoto ou da porta ao voltar a arrancar: termine-o e inicie-o novamente.</translation>
    </message>
    <message>
        <source>The agent takes a change of remote access or port when it starts.</source>
        <translation>O agente aplica uma alteração do acesso remoto ou da porta ao arrancar.</translation>
    </message>
    <message>
        <source>The two new passwords differ.</source>
        <translation>As duas novas palavras-passe são diferentes.</translation>
    </message>
    <message>
        <source>The password may hold only characters of Western European languages (Windows-1252): the viewers cannot send others.</source>
        <translation>A palavra-passe só pode conter caracteres de línguas da Europa Ocidental (Windows-1252): os visualizadores não conseguem enviar outros.</translation>
    </message>
    <message>
        <source>Remote access needs a password: type a new one.</source>
        <translation>O acesso remoto precisa de uma palavra-passe: escreva uma nova.</translation>
    </message>
    <message>
        <source>The password could not be stored: %1</source>
        <translation>Não foi possível guardar a palavra-passe: %1</translation>
    </message>
    <message>
        <source>The agent&apos;s configuration could not be stored: %1</source>
        <translation>Não foi possível guardar a configuração do agente: %1</translation>
    </message>
</context>
</TS>
