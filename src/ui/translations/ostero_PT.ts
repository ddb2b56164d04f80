<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Captions</name>
    <message>
        <source>Basic information</source>
        <translation>Informações básicas</translation>
    </message>
    <message>
        <source>Hardwaredevices</source>
        <translation>Dispositivos de hardware</translation>
    </message>
    <message>
        <source>Systeminformation</source>
        <translation>Informações do sistema</translation>
    </message>
    <message>
        <source>Testresults</source>
        <translation>Resultados dos testes</translation>
    </message>
    <message>
        <source>Software Preinstallation</source>
        <translation>Software pré-instalado</translation>
    </message>
    <message>
        <source>Commentary</source>
        <translation>Comentário</translation>
    </message>
    <message>
        <source>Sensors and usage</source>
        <translation>Sensores e utilização</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registo dos sensores</translation>
    </message>
    <message>
        <source>iAMT information</source>
        <translation>Informações iAMT</translation>
    </message>
    <message>
        <source>IPMI information</source>
        <translation>Informações IPMI</translation>
    </message>
    <message>
        <source>SNMP information</source>
        <translation>Informações SNMP</translation>
    </message>
    <message>
        <source>System Overview</source>
        <translation>Resumo do sistema</translation>
    </message>
    <message>
        <source>Program modules</source>
        <translation>Módulos do programa</translation>
    </message>
    <message>
        <source>Scanning sensors and usage</source>
        <translation>A ler sensores e utilização</translation>
    </message>
    <message>
        <source>Operating System</source>
        <translation>Sistema operativo</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Data/hora</translation>
    </message>
    <message>
        <source>System name</source>
        <translation>Nome do sistema</translation>
    </message>
    <message>
        <source>System serial number</source>
        <translation>Número de série do sistema</translation>
    </message>
    <message>
        <source>No information available</source>
        <translation>Nenhuma informação disponível</translation>
    </message>
    <message>
        <source>Saving report...</source>
        <translation>A guardar o relatório...</translation>
    </message>
    <message>
        <source>Taveric Reports (*.trp)</source>
        <translation>Relatórios Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Export to HTML document...</source>
        <translation>A exportar para um documento HTML...</translation>
    </message>
    <message>
        <source>HTML documents (*.htm)</source>
        <translation>Documentos HTML (*.htm)</translation>
    </message>
    <message>
        <source>Export to MIME HTML document...</source>
        <translation>A exportar para um documento MIME HTML...</translation>
    </message>
    <message>
        <source>MIME HTML documents (*.mht)</source>
        <translation>Documentos MIME HTML (*.mht)</translation>
    </message>
    <message>
        <source>Export to XML document...</source>
        <translation>A exportar para um documento XML...</translation>
    </message>
    <message>
        <source>XML documents (*.xml)</source>
        <translation>Documentos XML (*.xml)</translation>
    </message>
    <message>
        <source>Export to JSON document...</source>
        <translation>A exportar para um documento JSON...</translation>
    </message>
    <message>
        <source>JSON documents (*.json)</source>
        <translation>Documentos JSON (*.json)</translation>
    </message>
    <message>
        <source>Export to textfile...</source>
        <translation>A exportar para um ficheiro de texto...</translation>
    </message>
    <message>
        <source>Textfiles (*.txt)</source>
        <translation>Ficheiros de texto (*.txt)</translation>
    </message>
    <message>
        <source>Textfiles (*.csv)</source>
        <translation>Ficheiros de texto (*.csv)</translation>
    </message>
    <message>
        <source>Export to grafikfile...</source>
        <translation>A exportar para um ficheiro de imagem...</translation>
    </message>
    <message>
        <source>Grafikfiles (*.wmf)</source>
        <translation>Ficheiros de imagem (*.wmf)</translation>
    </message>
    <message>
        <source>Export to Word document...</source>
        <translation>A exportar para um documento do Word...</translation>
    </message>
    <message>
        <source>Word documents (*.docx)</source>
        <translation>Documentos do Word (*.docx)</translation>
    </message>
    <message>
        <source>Password is invalid...</source>
        <translation>A palavra-passe é inválida...</translation>
    </message>
    <message>
        <source>Username or password is invalid...</source>
        <translation>O nome de utilizador ou a palavra-passe não são válidos...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>File &apos;%s&apos; is a new file format. You have to update the program to read this file.</source>
        <translation>O ficheiro &apos;%s&apos; tem um formato mais recente. Atualize o programa para ler este ficheiro.</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; is not a valid report file, or the file is damaged!</source>
        <translation>O ficheiro &apos;%s&apos; não é um ficheiro de relatório válido ou está danificado!</translation>
    </message>
    <message>
        <source>Obtaining information...</source>
        <translation>A obter informações...</translation>
    </message>
    <message>
        <source>Initializing module %s...</source>
        <translation>A inicializar o módulo %s...</translation>
    </message>
    <message>
        <source>Scanning hardware devices...</source>
        <translation>A analisar os dispositivos de hardware...</translation>
    </message>
    <message>
        <source>Scanning Windows System Information...</source>
        <translation>A analisar as informações do sistema...</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Desligado...</translation>
    </message>
    <message>
        <source>Cannot get connection to Taveric Vigant. Please check that Taveric Vigant is running as service or application.</source>
        <translation>Não é possível ligar ao Taveric Vigant. Verifique se o Taveric Vigant está a ser executado como serviço ou aplicação.</translation>
    </message>
    <message>
        <source>Reading test results...</source>
        <translation>A ler os resultados dos testes...</translation>
    </message>
    <message>
        <source>Reading Sensorlog data</source>
        <translation>A ler o registo dos sensores</translation>
    </message>
    <message>
        <source>An error occurred while reading sensorlogfile &apos;%s&apos;: %s</source>
        <translation>Ocorreu um erro ao ler o ficheiro de registo dos sensores &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Errormessage from service Taveric Vigant received: %s</source>
        <translation>Mensagem de erro recebida do serviço Taveric Vigant: %s</translation>
    </message>
    <message>
        <source>Errormessage from remote host &apos;%s&apos; received: %s</source>
        <translation>Mensagem de erro recebida do anfitrião remoto &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>Error in query to remote host &apos;%s&apos;. %s</source>
        <translation>Erro na consulta ao anfitrião remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>The service %s has stopped working. Restart the service?</source>
        <translation>O serviço %s deixou de funcionar. Reiniciar o serviço?</translation>
    </message>
    <message>
        <source>Starting service &apos;%s&apos;...</source>
        <translation>A iniciar o serviço &apos;%s&apos;...</translation>
    </message>
    <message>
        <source>Illegal answer received: %s</source>
        <translation>Resposta inválida recebida: %s</translation>
    </message>
    <message>
        <source>Cannot load library &apos;%s&apos;</source>
        <translation>Não é possível carregar a biblioteca &apos;%s&apos;</translation>
    </message>
    <message>
        <source>Cannot get Entrypoint for function &apos;%s&apos; in library &apos;%s&apos;</source>
        <translation>Ponto de entrada da função &apos;%s&apos; não encontrado na biblioteca &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; not found</source>
        <translation>Ficheiro &apos;%s&apos; não encontrado</translation>
    </message>
    <message>
        <source>Cannot find text &apos;%s&apos;</source>
        <translation>Texto &apos;%s&apos; não encontrado</translation>
    </message>
    <message>
        <source>No error entrys found</source>
        <translation>Nenhuma entrada de erro encontrada</translation>
    </message>
    <message>
        <source>No warnings found</source>
        <translation>Nenhum aviso encontrado</translation>
    </message>
    <message>
        <source>Cannot find another occurrence of the text</source>
        <translation>Não há mais ocorrências do texto</translation>
    </message>
    <message>
        <source>No more error entrys found</source>
        <translation>Não foram encontradas mais entradas de erro</translation>
    </message>
    <message>
        <source>No more warnings found</source>
        <translation>Não foram encontrados mais avisos</translation>
    </message>
    <message>
        <source>Directory &apos;%s&apos; not found</source>
        <translation>Pasta &apos;%s&apos; não encontrada</translation>
    </message>
    <message>
        <source>No differences found!</source>
        <translation>Não foram encontradas diferenças!</translation>
    </message>
    <message>
        <source>No more differences found!</source>
        <translation>Não foram encontradas mais diferenças!</translation>
    </message>
    <message>
        <source>No previous differences found</source>
        <translation>Não foram encontradas diferenças anteriores</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>Error in query service Taveric Vigant over shared mem.</source>
        <translation>Erro na consulta ao serviço Taveric Vigant através da memória partilhada.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem.</source>
        <translation>Tempo limite esgotado na consulta ao serviço Taveric Vigant através da memória partilhada.</translation>
    </message>
    <message>
        <source>Timeout in query service Taveric Vigant over shared mem. The service is blocked.</source>
        <translation>Tempo limite esgotado na consulta ao serviço Taveric Vigant através da memória partilhada. O serviço está bloqueado.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;.</source>
        <translation>Não é possível aceder remotamente ao anfitrião &apos;%s&apos;.</translation>
    </message>
    <message>
        <source>Cannot get remote access to host &apos;%s&apos;. %s</source>
        <translation>Não é possível aceder remotamente ao anfitrião &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Connecting host %s...</source>
        <translation>A ligar ao anfitrião %s...</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be read: %s</source>
        <translation>Não é possível ler a lista de dispositivos &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>The device list &apos;%s&apos; cannot be written: %s</source>
        <translation>Não é possível escrever a lista de dispositivos &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>In the device list &apos;%s&apos;, &quot;%s&quot; of the device &apos;%s&apos; is not a number: &apos;%s&apos;</source>
        <translation>Na lista de dispositivos &apos;%s&apos;, &quot;%s&quot; do dispositivo &apos;%s&apos; não é um número: &apos;%s&apos;</translation>
    </message>
    <message>
        <source>The Wake-on-LAN port &apos;%s&apos; is not a number from 0 to 65535</source>
        <translation>A porta de Wake-on-LAN &apos;%s&apos; não é um número entre 0 e 65535</translation>
    </message>
    <message>
        <source>A device needs a name or an IP address</source>
        <translation>Um dispositivo precisa de um nome ou de um endereço IP</translation>
    </message>
    <message>
        <source>A device named &apos;%s&apos; is already in the list</source>
        <translation>Já existe na lista um dispositivo com o nome &apos;%s&apos;</translation>
    </message>
    <message>
        <source>File &apos;%s&apos; already exists. Overwrite this file?</source>
        <translation>O ficheiro &apos;%s&apos; já existe. Pretende substituí-lo?</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;</source>
        <translation>Ocorreu um erro ao guardar o ficheiro &apos;%s&apos;</translation>
    </message>
    <message>
        <source>An error occurred while saveing file &apos;%s&apos;
%s</source>
        <translation>Ocorreu um erro ao guardar o ficheiro &apos;%s&apos;
%s</translation>
    </message>
    <message>
        <source>Error executing command &apos;%s&apos;, errorcode %d</source>
        <translation>Erro ao executar o comando &apos;%s&apos;, código de erro %d</translation>
    </message>
    <message>
        <source>Error while executing program &apos;%s&apos;. %s</source>
        <translation>Erro ao executar o programa &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Cannot write report. Directory &apos;%s&apos; not found</source>
        <translation>Não é possível escrever o relatório. Pasta &apos;%s&apos; não encontrada</translation>
    </message>
    <message>
        <source>Error in iAMT query to remote host &apos;%s&apos;. %s</source>
        <translation>Erro na consulta iAMT ao anfitrião remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in IPMI query to remote host &apos;%s&apos;. %s</source>
        <translation>Erro na consulta IPMI ao anfitrião remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Error in SNMP query to remote host &apos;%s&apos;. %s</source>
        <translation>Erro na consulta SNMP ao anfitrião remoto &apos;%s&apos;. %s</translation>
    </message>
    <message>
        <source>Scanning iAMT information</source>
        <translation>A ler as informações iAMT</translation>
    </message>
    <message>
        <source>Scanning IPMI information</source>
        <translation>A ler as informações IPMI</translation>
    </message>
    <message>
        <source>Scanning SNMP information</source>
        <translation>A ler as informações SNMP</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>Sending command...</source>
        <translation>A enviar o comando...</translation>
    </message>
    <message>
        <source>Wake up command was sent to host &apos;%s&apos;</source>
        <translation>O comando de ativação foi enviado ao anfitrião &apos;%s&apos;</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>Suspensão</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Hibernação</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>S0: working</source>
        <translation>S0: em funcionamento</translation>
    </message>
    <message>
        <source>S1: clock stopped, context ok</source>
        <translation>S1: relógio parado, contexto mantido</translation>
    </message>
    <message>
        <source>S2: clock stopped, context lost</source>
        <translation>S2: relógio parado, contexto perdido</translation>
    </message>
    <message>
        <source>S3: suspend-to-RAM</source>
        <translation>S3: suspensão para RAM</translation>
    </message>
    <message>
        <source>S4: suspend-to-Disk</source>
        <translation>S4: suspensão para disco</translation>
    </message>
    <message>
        <source>S5: soft off</source>
        <translation>S5: desligado por software</translation>
    </message>
    <message>
        <source>S4/S5: soft off, either S4 or S5</source>
        <translation>S4/S5: desligado por software, S4 ou S5</translation>
    </message>
    <message>
        <source>G3: mechanical off</source>
        <translation>G3: desligado mecanicamente</translation>
    </message>
    <message>
        <source>S1-S3: sleeping</source>
        <translation>S1-S3: em suspensão</translation>
    </message>
    <message>
        <source>S1-S4: sleeping</source>
        <translation>S1-S4: em suspensão</translation>
    </message>
    <message>
        <source>soft off by override</source>
        <translation>desligado por substituição</translation>
    </message>
    <message>
        <source>legacy on</source>
        <translation>ligado (legado)</translation>
    </message>
    <message>
        <source>legacy soft-off</source>
        <translation>desligado por software (legado)</translation>
    </message>
</context>
<context>
    <name>TExport</name>
    <message>
        <source>Expand all</source>
        <translation>Expandir tudo</translation>
    </message>
    <message>
        <source>Sensorlog</source>
        <translation>Registo dos sensores</translation>
    </message>
    <message>
        <source>Collaps all</source>
        <translation>Recolher tudo</translation>
    </message>
    <message>
        <source>The names of actual companies and products mentioned herein may be the trademarks of their respective owners.</source>
        <translation>Os nomes de empresas e produtos reais aqui mencionados podem ser marcas comerciais dos respetivos proprietários.</translation>
    </message>
    <message>
        <source>Writing data: %s</source>
        <translation>A escrever os dados: %s</translation>
    </message>
    <message>
        <source>Creating document...</source>
        <translation>A criar o documento...</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; not found</source>
        <translation>Modelo do Word &apos;%s&apos; não encontrado</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; is damaged or no Word template</source>
        <translation>O modelo do Word &apos;%s&apos; está danificado ou não é um modelo do Word</translation>
    </message>
    <message>
        <source>Word template &apos;%s&apos; has no paragraph style &apos;%s&apos;</source>
        <translation>O modelo do Word &apos;%s&apos; não tem o estilo de parágrafo &apos;%s&apos;</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Relatório Taveric (*.trp)</translation>
    </message>
    <message>
        <source>Sobrane Report (*.srp)</source>
        <translation>Relatório Sobrane (*.srp)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos os ficheiros (*)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TDevicePane</name>
    <message>
        <source>Add Device...</source>
        <translation>Adicionar dispositivo...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriedades</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Remover desta lista</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Ligar</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormClientProperties</name>
    <message>
        <source>Device Properties</source>
        <translation>Propriedades do dispositivo</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriedades</translation>
    </message>
    <message>
        <source>Remote Access</source>
        <translation>Acesso remoto</translation>
    </message>
    <message>
        <source>Devicename:</source>
        <translation>Nome do dispositivo:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descrição:</translation>
    </message>
    <message>
        <source>IP address 1:</source>
        <translation>Endereço IP 1:</translation>
    </message>
    <message>
        <source>MAC address:</source>
        <translation>Endereço MAC:</translation>
    </message>
    <message>
        <source>IP address 2:</source>
        <translation>Endereço IP 2:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Nenhum)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoria:</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Periférico</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Query Vigant</source>
        <translation>Consultar o Vigant</translation>
    </message>
    <message>
        <source>Query iAMT</source>
        <translation>Consultar o iAMT</translation>
    </message>
    <message>
        <source>Query IPMI</source>
        <translation>Consultar o IPMI</translation>
    </message>
    <message>
        <source>Enable Wakeup on LAN</source>
        <translation>Ativar Wake-on-LAN</translation>
    </message>
    <message>
        <source>Enable Configuration</source>
        <translation>Ativar a configuração</translation>
    </message>
    <message>
        <source>Enable Remote Desktop</source>
        <translation>Ativar o ambiente de trabalho remoto</translation>
    </message>
    <message>
        <source>Query SNMP</source>
        <translation>Consultar o SNMP</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Palavra-passe:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nome de utilizador:</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Este computador</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormExport</name>
    <message>
        <source>Report Assistent</source>
        <translation>Assistente de relatórios</translation>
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
        <translation>Versão</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bem-vindo</translation>
    </message>
    <message>
        <source>This Assistant helps you to save or export the whole or a part of the report.</source>
        <translation>Este assistente ajuda-o a guardar ou exportar o relatório completo ou uma parte dele.</translation>
    </message>
    <message>
        <source>Click Next to continue</source>
        <translation>Clique em «Seguinte» para continuar</translation>
    </message>
    <message>
        <source>Please select the fileformat and filename</source>
        <translation>Selecione o formato e o nome do ficheiro</translation>
    </message>
    <message>
        <source>Export chart only</source>
        <translation>Exportar apenas o gráfico</translation>
    </message>
    <message>
        <source>Fileformat</source>
        <translation>Formato do ficheiro</translation>
    </message>
    <message>
        <source>Taveric Report (*.trp)</source>
        <translation>Relatório Taveric (*.trp)</translation>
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
        <translation>Ficheiro de texto (*.csv)</translation>
    </message>
    <message>
        <source>Textfile (*.txt)</source>
        <translation>Ficheiro de texto (*.txt)</translation>
    </message>
    <message>
        <source>Grafikfile (*.wmf)</source>
        <translation>Ficheiro de imagem (*.wmf)</translation>
    </message>
    <message>
        <source>Word document (*.docx)</source>
        <translation>Documento do Word (*.docx)</translation>
    </message>
    <message>
        <source>The Word document is written to the file and then opened in the desktop&apos;s word processor.</source>
        <translation>O documento do Word é escrito no ficheiro e depois aberto no processador de texto do ambiente de trabalho.</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Nome do ficheiro:</translation>
    </message>
    <message>
        <source>Contents of the report:</source>
        <translation>Conteúdo do relatório:</translation>
    </message>
    <message>
        <source>Additional Commentary:</source>
        <translation>Comentário adicional:</translation>
    </message>
    <message>
        <source>Date were found, that were marked as &quot;private&quot;. Be careful if you publish private data.</source>
        <translation>Foram encontrados dados marcados como &quot;privados&quot;. Tenha cuidado se publicar dados privados.</translation>
    </message>
    <message>
        <source>Yes, save private information to report</source>
        <translation>Sim, guardar as informações privadas no relatório</translation>
    </message>
    <message>
        <source>Click here to open the report file</source>
        <translation>Clique aqui para abrir o ficheiro de relatório</translation>
    </message>
    <message>
        <source>Press OK to close the assistent</source>
        <translation>Clique em «OK» para fechar o assistente</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Anterior</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Seguinte &gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Report has been saved successfully</source>
        <translation>O relatório foi guardado com êxito</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormMain</name>
    <message>
        <source>Hardware and system information</source>
        <translation>Informações de hardware e do sistema</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormPowerOptions</name>
    <message>
        <source>Power Options</source>
        <translation>Opções de energia</translation>
    </message>
    <message>
        <source>Current Power State:</source>
        <translation>Estado de energia atual:</translation>
    </message>
    <message>
        <source>Wake up on LAN</source>
        <translation>Wake-on-LAN</translation>
    </message>
    <message>
        <source>Vigant Power Options</source>
        <translation>Opções de energia do Vigant</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Encerrar</translation>
    </message>
    <message>
        <source>iAMT Power Options</source>
        <translation>Opções de energia iAMT</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor (reset)</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Desligar e ligar</translation>
    </message>
    <message>
        <source>IPMI Power Options</source>
        <translation>Opções de energia IPMI</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TFormSearch</name>
    <message>
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texto:</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Entradas de erro</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Avisos</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMenuBand</name>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Relatório</translation>
    </message>
    <message>
        <source>View a report file</source>
        <translation>Ver um ficheiro de relatório</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Pesquisar</translation>
    </message>
    <message>
        <source>Scan directory with report files</source>
        <translation>Pesquisar uma pasta de ficheiros de relatório</translation>
    </message>
    <message>
        <source>S&amp;ystem information</source>
        <translation>Informações do &amp;sistema</translation>
    </message>
    <message>
        <source>Hardware and Systeminformation</source>
        <translation>Informações de hardware e do sistema</translation>
    </message>
    <message>
        <source>Hardware&amp;tests</source>
        <translation>Testes de &amp;hardware</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>Programdescription</source>
        <translation>Descrição do programa</translation>
    </message>
    <message>
        <source>Program&amp;options</source>
        <translation>&amp;Opções do programa</translation>
    </message>
    <message>
        <source>Information and settings</source>
        <translation>Informações e definições</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Sair do programa</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TMyTreeView</name>
    <message>
        <source>Click here to follow the link</source>
        <translation>Clique aqui para abrir a ligação</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportModel</name>
    <message>
        <source>Property</source>
        <translation>Propriedade</translation>
    </message>
    <message>
        <source>Old value</source>
        <translation>Valor antigo</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Valor novo</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TReportPage</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open a report file</source>
        <translation>Abrir um ficheiro de relatório</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Compare with a second file</source>
        <translation>Comparar com um segundo ficheiro</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save or export</source>
        <translation>Guardar ou exportar</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
    <message>
        <source>Search text or entrys in the report</source>
        <translation>Pesquisar texto ou entradas no relatório</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Localizar seguinte</translation>
    </message>
    <message>
        <source>Find next ocurrence</source>
        <translation>Localizar a ocorrência seguinte</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>A comparar...</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSearchPage</name>
    <message>
        <source>Select a directory to examine:</source>
        <translation>Selecione a pasta a examinar:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Pasta:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>&amp;Error entrys</source>
        <translation>&amp;Entradas de erro</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>&amp;Avisos</translation>
    </message>
    <message>
        <source>Check Date Range</source>
        <translation>Verificar o intervalo de datas</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Início:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fim:</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome do ficheiro</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>Última alteração</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
    <message>
        <source>Scanned: %1, Found: %2</source>
        <translation>Examinados: %1, encontrados: %2</translation>
    </message>
    <message>
        <source>, Search canceled</source>
        <translation>, pesquisa cancelada</translation>
    </message>
    <message>
        <source>Te&amp;xt:</source>
        <translation>&amp;Texto:</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoPage</name>
    <message>
        <source>Connect</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Close Compare</source>
        <translation>Fechar comparação</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <source>Power Options</source>
        <translation>Opções de energia</translation>
    </message>
    <message>
        <source>Remote Desktop</source>
        <translation>Ambiente de trabalho remoto</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>Compare with a report file</source>
        <translation>Comparar com um ficheiro de relatório</translation>
    </message>
    <message>
        <source>Closes the compare mode</source>
        <translation>Fecha o modo de comparação</translation>
    </message>
    <message>
        <source>Disconnected...</source>
        <translation>Desligado...</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>A comparar...</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Este computador</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TSysInfoSession</name>
    <message>
        <source>This computer</source>
        <translation>Este computador</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTestsPage</name>
    <message>
        <source>Functiontests</source>
        <translation>Testes de funcionamento</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Testes de desempenho</translation>
    </message>
    <message>
        <source>Stresstest</source>
        <translation>Teste de esforço</translation>
    </message>
    <message>
        <source>Autologon Password:</source>
        <translation>Palavra-passe do início de sessão automático:</translation>
    </message>
    <message>
        <source>&amp;Log sensor informations</source>
        <translation>Re&amp;gistar os dados dos sensores</translation>
    </message>
    <message>
        <source>Some tests read whole disks only with administrator rights</source>
        <translation>Alguns testes só leem discos inteiros com direitos de administrador</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Automatic R&amp;estarts</source>
        <translation>Reinícios a&amp;utomáticos</translation>
    </message>
    <message>
        <source>St&amp;art</source>
        <translation>&amp;Iniciar</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TTreePage</name>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Goto previous difference (F7)</source>
        <translation>Ir para a diferença anterior (F7)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>Goto next difference (F8)</source>
        <translation>Ir para a diferença seguinte (F8)</translation>
    </message>
</context>
<context>
    <name>ostero::ui::TViewActions</name>
    <message>
        <source>Copy chart</source>
        <translation>Copiar gráfico</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Copiar texto</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Expandir</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Recolher</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Localizar seguinte</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Modo de depuração</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Diferença anterior</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Diferença seguinte</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
</context>
</TS>
