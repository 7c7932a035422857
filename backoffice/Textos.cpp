// The programme's information, promotion, partner and privacy texts, written for the demo.
#include "Textos.h"

// A new list is returned on each call: four entries, each a file name and its text.
QList<TextoPublico> TextosPublicos() {
    // The raw strings keep their line breaks as "\n". The publishing writer turns them into "\r\n"
    // and converts the text with ParaWire, so these literals need no escapes and no Windows line
    // ends.
    return {
        {QStringLiteral("infoamigo.txt"), QStringLiteral(
                                              R"(PROGRAMA AMIGO VELMORA

Seja bem-vindo ao programa de benefícios Amigo Velmora!

Como amigo, você tem descontos em toda a rede de parceiros, acumula créditos a cada compra informada e acompanha tudo pelo demonstrativo.

Como funciona:
1. Faça suas compras nos parceiros e peça a nota fiscal com o seu CPF.
2. Informe a nota pelo aplicativo, no menu "Informar Nota".
3. Os créditos aparecem no seu demonstrativo em até 48 horas.

A mensalidade em dia garante o acesso à transmissão ao vivo e a todos os benefícios.

Dúvidas? Use o menu "Fale com a gente".)")},
        {QStringLiteral("infoprom.txt"), QStringLiteral(
                                             R"(PROMOÇÕES DO MÊS

• Semana do amigo: crédito em dobro em todas as notas informadas de segunda a sexta.
• Farmácias parceiras: até 15% de desconto em medicamentos genéricos.
• Indique um amigo: informe o código de captação no cadastro e ganhe R$ 10,00 em créditos.
• Transmissão ao vivo especial no último sábado do mês, com sorteio de brindes para amigos em dia.

Promoções válidas enquanto durarem os estoques dos parceiros.)")},
        {QStringLiteral("infoparc.txt"), QStringLiteral(
                                             R"(SEJA UM PARCEIRO

Empresas de todo o Brasil podem fazer parte da rede Velmora. O parceiro oferece um desconto aos amigos e recebe divulgação no aplicativo.

Para saber mais, escreva para a equipe pelo menu "Fale com a gente", escolhendo o assunto "Outros".)")},
        {QStringLiteral("infopriv.txt"), QStringLiteral(
                                             R"(POLÍTICA DE PRIVACIDADE

O programa Amigo Velmora trata os seus dados pessoais conforme a Lei Geral de Proteção de Dados (Lei nº 13.709/2018).

Dados coletados: nome, CPF ou CNPJ, data de nascimento, sexo, e-mail, telefone, endereço e as notas fiscais que você informa.

Finalidade: identificar o amigo, calcular créditos e descontos, enviar códigos de confirmação por SMS e responder às suas mensagens.

Compartilhamento: os dados não são vendidos. Os parceiros recebem apenas o necessário para conceder o desconto.

Seus direitos: você pode pedir a qualquer momento o acesso, a correção ou a exclusão dos seus dados pelo menu "Fale com a gente".

Senhas são guardadas de forma cifrada e nunca são enviadas por e-mail.)")},
    };
}
