<?xml version="1.0" encoding="UTF-8"?>
<!-- The demo carrier's calculation-data template (program folder, Template1.xsl): what the
     print engine writes for a batch with Action=XML that names no template of its own. The
     client, the policy and every ledger vector of the calculation, by policy year. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/KestCE">
    <Illustration>
      <Client>
        <Name><xsl:value-of select="normalize-space(DSP/DSP0001)"/></Name>
        <Age><xsl:value-of select="normalize-space(DSP/DSP0002)"/></Age>
        <Sex><xsl:value-of select="normalize-space(DSP/DSP0003)"/></Sex>
        <Class><xsl:value-of select="normalize-space(DSP/DSP0004)"/></Class>
        <State><xsl:value-of select="normalize-space(DSP/DSP0005)"/></State>
      </Client>
      <Policy>
        <Plan><xsl:value-of select="normalize-space(DSP/DSP0007)"/></Plan>
        <Product><xsl:value-of select="normalize-space(DSP/DSP0008)"/></Product>
        <FaceAmount><xsl:value-of select="normalize-space(DSP/DSP0006)"/></FaceAmount>
        <PaymentMode><xsl:value-of select="normalize-space(DSP/DSP0010)"/></PaymentMode>
      </Policy>
      <Ledger>
        <xsl:for-each select="VVArray/Vector">
          <Column id="{normalize-space(VectorType)}">
            <xsl:for-each select="V">
              <Value year="{number(@T)}"><xsl:value-of select="normalize-space(.)"/></Value>
            </xsl:for-each>
          </Column>
        </xsl:for-each>
      </Ledger>
    </Illustration>
  </xsl:template>
</xsl:stylesheet>
